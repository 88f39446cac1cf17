#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "speech/capture/capture_app_locator.h"
#include "speech/capture/capture_download_dialog.h"

namespace kavro {

// What the editor's capture action needs: how to search, how to start a program, and the dialog
// to open when nothing could be started.
struct CaptureAppServices {
    std::function<std::optional<QString>()> find;
    CaptureDownloadDialog::Launcher launch;
    std::function<CaptureDownloadDialog*(QWidget* screen)> buildDownloadDialog;
};

// The services of this machine: the freedesktop records, the real launcher and a dialog that
// downloads from `backendBase`.
CaptureAppServices systemCaptureAppServices(const QUrl& backendBase);

// Searches off the UI thread; then, while `screen` is still shown, starts the program found or
// opens the download dialog as a modal dialog over it. A program that fails to start leads to the
// dialog, as if none had been found.
void openCaptureApp(QWidget* screen, CaptureAppServices services);

}  // namespace kavro
