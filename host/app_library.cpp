/*
 * Resolves the application's entry point in the shared library and calls it with the host and a
 * C-style argument list, keeping the reason for a failure as text.
 */
#include "host/app_library.h"

#include <QCoreApplication>
#include <vector>

#include "shell/app/app_entry.h"
#include "shell/app/app_host.h"

namespace kavro {

QString AppLibrary::defaultPath() { return QCoreApplication::applicationDirPath() + "/libkavro_app.so"; }

AppLibrary::AppLibrary(const QString& path) : library_(path) {}

bool AppLibrary::start(AppHost& host, const QByteArrayList& arguments) {
    const auto entry = reinterpret_cast<KavroAppStart>(library_.resolve(KAVRO_APP_ENTRY_NAME));
    if (!entry) {
        error_ = library_.errorString();
        return false;
    }
    std::vector<const char*> argv;
    for (const QByteArray& argument : arguments) argv.push_back(argument.constData());
    // The count passed to the entry leaves out this closing null. The pointers borrow the bytes
    // held by the arguments list.
    argv.push_back(nullptr);
    if (entry(static_cast<void*>(&host), static_cast<int>(arguments.size()), argv.data()) != 0) {
        error_ = "the application could not start";
        return false;
    }
    return true;
}

}  // namespace kavro
