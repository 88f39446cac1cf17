#pragma once

#include <QByteArrayList>
#include <QLibrary>
#include <QString>

namespace kavro {

class AppHost;

// The application library, loaded from the host program's own folder and started through its
// one C entry point. It stays loaded until the process ends.
class AppLibrary {
public:
    static QString defaultPath();

    explicit AppLibrary(const QString& path = defaultPath());

    // False (with the reason in errorString) when the library or its entry cannot be found, or
    // the entry reports that the application cannot start.
    bool start(AppHost& host, const QByteArrayList& arguments);
    QString errorString() const { return error_; }

private:
    QLibrary library_;
    QString error_;
};

}  // namespace kavro
