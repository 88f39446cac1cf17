#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "speech/capture/capture_installer_info.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace kavro {

// The outcome of a lookup or a transfer: a value, or the French message of what went wrong.
template <class T>
struct CaptureOutcome {
    std::optional<T> value;
    QString error;
    bool cancelled = false;
};

struct CaptureNetworkTimeouts {
    int idleMs = 20'000;          // no byte for this long breaks a lookup or a transfer
    int manifestBodyMs = 30'000;  // the whole manifest answer
};

// Fetches the installer's description and the installer itself. One HTTP client per lookup or
// transfer, closed as soon as it ends; redirects are never followed. Transfers land in a private
// folder and take their final name only once verified.
class CaptureDownloader : public QObject {
    Q_OBJECT
public:
    using LookupDone = std::function<void(CaptureOutcome<CaptureInstallerInfo>)>;
    using DownloadDone = std::function<void(CaptureOutcome<QString>)>;
    using Progress = std::function<void(double)>;

    // `folder` is the private download folder ("kavro-prenolite" in the temporary folder by default).
    explicit CaptureDownloader(QUrl backendBase, QString folder = defaultDownloadFolder(),
                               CaptureNetworkTimeouts timeouts = {}, QObject* parent = nullptr);
    ~CaptureDownloader() override;

    static QString defaultDownloadFolder();

    void lookupCaptureInstaller(LookupDone done);
    void downloadCaptureInstaller(const CaptureInstallerInfo& info, Progress onProgress, DownloadDone done);
    // Breaks the transfer in progress at once; its temporary file is removed.
    void cancelCaptureDownload();

private:
    struct Transfer;

    QNetworkReply* get(const QUrl& url);
    void finishTransfer(CaptureOutcome<QString> outcome);
    void onTransferData();
    void onTransferFinished();
    CaptureOutcome<QString> placeVerifiedTransfer();
    void closeClient();

    QUrl backendBase_;
    QString folder_;
    CaptureNetworkTimeouts timeouts_;
    std::unique_ptr<QNetworkAccessManager> client_;
    std::unique_ptr<Transfer> transfer_;
    bool cancelled_ = false;
};

}  // namespace kavro
