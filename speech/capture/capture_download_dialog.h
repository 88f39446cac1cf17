#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "speech/capture/capture_downloader.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kavro {

// Finds the latest official installer, downloads and checks it, then starts it. Shown over the
// editor when no installed capture program was found.
class CaptureDownloadDialog : public QDialog {
    Q_OBJECT
public:
    using Launcher = std::function<void(const QString& path)>;

    // Takes ownership of the downloader.
    CaptureDownloadDialog(CaptureDownloader* downloader, Launcher launcher, QWidget* parent = nullptr);
    ~CaptureDownloadDialog() override;

    void loadCaptureInstallerInfo();
    void installCaptureApp();

    bool downloading() const { return downloading_; }
    double progress() const { return progress_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    const std::optional<CaptureInstallerInfo>& installerInfo() const { return info_; }

    // Escape and the window's close do nothing while a transfer runs.
    void reject() override;

private:
    void showState();
    void setError(const QString& text);

    CaptureDownloader* downloader_;
    Launcher launcher_;
    bool closing_ = false;
    bool downloading_ = false;
    double progress_ = 0.0;
    std::optional<QString> errorText_;
    std::optional<CaptureInstallerInfo> info_;

    QLabel* message_;
    QProgressBar* progressBar_;
    QLabel* errorLine_;
    QPushButton* closeButton_;
    QPushButton* retryButton_;
    QPushButton* installButton_;
    QPushButton* cancelButton_;
};

}  // namespace kavro
