#include "speech/capture/capture_download_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/format_error.h"
#include "platform/theme/theme_colours.h"

namespace kavro {
namespace {

constexpr int kContentWidth = 380;
const QString kLookupFailed = QStringLiteral("Impossible de vérifier la dernière version. Réessayez.");
const QString kCannotStart = QStringLiteral("L’installation ne peut pas démarrer.");

}  // namespace

CaptureDownloadDialog::CaptureDownloadDialog(CaptureDownloader* downloader, Launcher launcher,
                                             QWidget* parent)
    : QDialog(parent), downloader_(downloader), launcher_(std::move(launcher)) {
    downloader_->setParent(this);
    setWindowTitle(QStringLiteral("Prenolite · Capturer l’écran"));
    setModal(true);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setFixedWidth(kContentWidth);
    progressBar_ = new QProgressBar(this);
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    errorLine_ = new QLabel(this);
    errorLine_->setWordWrap(true);
    errorLine_->setFixedWidth(kContentWidth);
    errorLine_->setStyleSheet(textColourStyle(kDownloadErrorColour));
    closeButton_ = new QPushButton(QStringLiteral("Fermer"), this);
    retryButton_ = new QPushButton(QStringLiteral("Réessayer"), this);
    installButton_ = new QPushButton(QStringLiteral("Installer Prenolite"), this);
    cancelButton_ = new QPushButton(QStringLiteral("Annuler le téléchargement"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {closeButton_, retryButton_, cancelButton_, installButton_})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(progressBar_);
    layout->addWidget(errorLine_);
    layout->addLayout(buttons);

    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(retryButton_, &QPushButton::clicked, this, &CaptureDownloadDialog::loadCaptureInstallerInfo);
    connect(installButton_, &QPushButton::clicked, this, &CaptureDownloadDialog::installCaptureApp);
    connect(cancelButton_, &QPushButton::clicked, downloader_, &CaptureDownloader::cancelCaptureDownload);
    showState();
}

CaptureDownloadDialog::~CaptureDownloadDialog() {
    // A transfer never outlives its dialog; its answer then finds nobody to show it.
    closing_ = true;
    downloader_->cancelCaptureDownload();
}

void CaptureDownloadDialog::loadCaptureInstallerInfo() {
    QPointer<CaptureDownloadDialog> self(this);
    downloader_->lookupCaptureInstaller([self](CaptureOutcome<CaptureInstallerInfo> outcome) {
        if (!self || self->closing_) return;
        if (outcome.value) {
            self->info_ = std::move(outcome.value);
        } else {
            self->setError(kLookupFailed);
        }
        self->showState();
    });
}

void CaptureDownloadDialog::installCaptureApp() {
    if (!info_ || downloading_) return;
    downloading_ = true;
    progress_ = 0.0;
    showState();
    QPointer<CaptureDownloadDialog> self(this);
    const auto onProgress = [self](double fraction) {
        if (!self || self->closing_) return;
        self->progress_ = fraction;
        self->showState();
    };
    downloader_->downloadCaptureInstaller(*info_, onProgress, [self](CaptureOutcome<QString> outcome) {
        if (!self || self->closing_) return;
        self->downloading_ = false;
        if (outcome.cancelled) {
            self->showState();
            return;
        }
        if (!outcome.value) {
            self->setError(outcome.error.isEmpty() ? kCannotStart : outcome.error);
            self->showState();
            return;
        }
        try {
            self->launcher_(*outcome.value);
            self->accept();
        } catch (const FormatError& error) {
            self->setError(QString::fromUtf8(error.what()));
        } catch (const std::exception&) {
            self->setError(kCannotStart);
        }
        if (self) self->showState();
    });
}

void CaptureDownloadDialog::reject() {
    if (downloading_) return;
    QDialog::reject();
}

void CaptureDownloadDialog::setError(const QString& text) { errorText_ = text; }

void CaptureDownloadDialog::showState() {
    message_->setText(
        info_ ? QStringLiteral("Installer Prenolite ") + info_->version +
                    QStringLiteral(" depuis le canal officiel. Le programme sera vérifié avant ouverture.")
              : QStringLiteral("Recherche de la dernière version officielle…"));
    progressBar_->setVisible(downloading_);
    progressBar_->setValue(static_cast<int>(progress_ * 1000));
    errorLine_->setVisible(errorText_.has_value());
    errorLine_->setText(errorText_.value_or(QString()));
    closeButton_->setEnabled(!downloading_);
    cancelButton_->setVisible(downloading_);
    retryButton_->setVisible(!downloading_ && errorText_.has_value());
    installButton_->setEnabled(info_.has_value() && !downloading_);
}

}  // namespace kavro
