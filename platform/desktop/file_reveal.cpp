/*
 * Shows a file through a D-Bus call to the file manager, with opening its folder as the fallback.
 * revealFile turns the path into file URLs and hands one to the given desktop; the answer decides
 * whether the folder is opened. The answer may come inside the call or later from the event loop,
 * so callbacks own what they need.
 */
#include "platform/desktop/file_reveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>

namespace kavro {
namespace {

const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString kFileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
// A file manager that is started for the call may take a few seconds to answer.
constexpr int kFileManagerAnswerMs = 5000;

}  // namespace

void showItemsOnBus(const QDBusConnection& bus, const QUrl& file, DesktopReveal::Answer answer) {
    if (!bus.isConnected()) return answer(false);
    QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, kFileManagerPath,
                                                       kFileManagerService, QStringLiteral("ShowItems"));
    call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerAnswerMs));
    // The watcher has no parent and must delete itself; deleteLater is used because its own signal
    // is still being delivered.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         answer(!finished->isError());
                     });
}

DesktopReveal systemDesktopReveal() {
    return {[](const QUrl& file, DesktopReveal::Answer answer) {
                showItemsOnBus(QDBusConnection::sessionBus(), file, std::move(answer));
            },
            [](const QUrl& folder) { return QDesktopServices::openUrl(folder); }};
}

void revealFile(const QString& path, const DesktopReveal& desktop, std::function<void(bool revealed)> done) {
    const QFileInfo file(path);
    const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
    desktop.showInFileManager(QUrl::fromLocalFile(file.absoluteFilePath()),
                              [openFolder = desktop.openFolder, folder, done = std::move(done)](bool shown) {
                                  done(shown || openFolder(folder));
                              });
}

}  // namespace kavro
