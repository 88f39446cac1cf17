#include "speech/capture/open_capture_app.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "speech/capture/capture_app_launcher.h"
#include "speech/capture/xdg_desktop_records.h"

namespace kavro {
namespace {

bool isShown(const QPointer<QWidget>& screen) { return screen && screen->isVisible(); }

void startOrOfferDownload(const QPointer<QWidget>& screen, const CaptureAppServices& services,
                          const std::optional<QString>& found) {
    if (!isShown(screen)) return;
    if (found) {
        try {
            services.launch(*found);
            return;
        } catch (const std::exception&) {
            if (!isShown(screen)) return;
        }
    }
    CaptureDownloadDialog* dialog = services.buildDownloadDialog(screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->loadCaptureInstallerInfo();
}

}  // namespace

CaptureAppServices systemCaptureAppServices(const QUrl& backendBase) {
    CaptureAppServices services;
    services.find = [] {
        XdgDesktopRecords records(XdgDesktopRecords::placesFromEnvironment());
        return findCaptureApp(records, captureSearchPlacesFromEnvironment());
    };
    services.launch = launchCaptureApp;
    services.buildDownloadDialog = [backendBase](QWidget* screen) {
        return new CaptureDownloadDialog(new CaptureDownloader(backendBase), launchCaptureApp, screen);
    };
    return services;
}

void openCaptureApp(QWidget* screen, CaptureAppServices services) {
    QPointer<QWidget> guard(screen);
    auto* watcher = new QFutureWatcher<std::optional<QString>>(screen);
    QObject::connect(watcher, &QFutureWatcherBase::finished, screen, [guard, watcher, services] {
        watcher->deleteLater();
        startOrOfferDownload(guard, services, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(services.find));
}

}  // namespace kavro
