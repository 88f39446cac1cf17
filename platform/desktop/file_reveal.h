#pragma once

#include <QDBusConnection>
#include <QString>
#include <QUrl>
#include <functional>

namespace kavro {

// How the desktop is asked to show a file: the file manager opens its folder with the file
// selected and says whether it did, or the desktop's handler for folders opens the folder.
struct DesktopReveal {
    using Answer = std::function<void(bool shown)>;
    std::function<void(const QUrl& file, Answer answer)> showInFileManager;
    std::function<bool(const QUrl& folder)> openFolder;
};

// The file manager of that bus (org.freedesktop.FileManager1), answering false when no file
// manager is there or it does not answer in time.
void showItemsOnBus(const QDBusConnection& bus, const QUrl& file, DesktopReveal::Answer answer);

// This session's: the file manager on the session bus, else QDesktopServices.
DesktopReveal systemDesktopReveal();

// Shows `path` selected in the file manager, or, when none answers, opens the folder that holds
// it. `done` gets whether either worked, possibly after the call has returned.
void revealFile(const QString& path, const DesktopReveal& desktop, std::function<void(bool revealed)> done);

}  // namespace kavro
