#pragma once

#include <QString>

namespace kavro::backend {

// The local stand-in for e-mail delivery: each code goes to <folder>/<address>.txt, readable by the
// owner only, replacing the previous one. Codes are never printed or logged.
class CodeOutbox {
public:
    explicit CodeOutbox(QString folder);

    void deliver(const QString& email, const QString& code) const;
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

}  // namespace kavro::backend
