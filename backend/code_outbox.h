#pragma once

#include <QString>

namespace kavro::backend {

// The local stand-in for e-mail delivery: each code goes to <folder>/<address>.txt, readable by the
// owner only, replacing the previous one. Codes and passwords are never printed or logged.
class CodeOutbox {
public:
    explicit CodeOutbox(QString folder);

    void deliver(const QString& email, const QString& code) const;
    // A generated password goes to <folder>/<address>.password.txt; answers that file's path, or an
    // empty text when it could not be written.
    QString deliverPassword(const QString& email, const QString& password) const;
    const QString& folder() const { return folder_; }

private:
    bool drop(const QString& fileName, const QString& text) const;

    QString folder_;
};

}  // namespace kavro::backend
