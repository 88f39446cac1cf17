#include "speech/capture/capture_downloader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "speech/capture/capture_installer_check.h"

namespace kavro {
namespace {

constexpr qsizetype kMaxManifestCharacters = 65'536;
constexpr qsizetype kMaxManifestBytes = kMaxManifestCharacters * 4;  // no UTF-8 character is longer

const QString kLookupUnavailable = QStringLiteral("Recherche de Prenolite indisponible.");
const QString kManifestInvalid = QStringLiteral("Réponse Prenolite invalide.");
const QString kDownloadUnavailable = QStringLiteral("Téléchargement Prenolite indisponible.");
const QString kSizeMismatch = QStringLiteral("Taille Prenolite non conforme.");
const QString kCheckFailed = QStringLiteral("Le contrôle du programme d’installation a échoué.");
const QString kCancelled = QStringLiteral("Téléchargement annulé.");
const QString kExistingMismatch = QStringLiteral("Fichier Prenolite existant non conforme.");

bool hasStatus200(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

// Our own folder, readable by nobody else: created 0700, and refused when it is a link or belongs
// to another user.
bool preparePrivateFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) return false;
    struct stat info {};
    const QByteArray path = QFile::encodeName(folder);
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    return chmod(path.constData(), S_IRWXU) == 0;
}

bool makeOwnerExecutable(const QString& file) {
    return chmod(QFile::encodeName(file).constData(), S_IRWXU) == 0;
}

CaptureOutcome<QString> failure(const QString& message) { return {std::nullopt, message}; }

}  // namespace

struct CaptureDownloader::Transfer {
    CaptureInstallerInfo info;
    Progress onProgress;
    DownloadDone done;
    QString target;
    QFile temp;
    qint64 received = 0;
    QPointer<QNetworkReply> reply;
};

CaptureDownloader::CaptureDownloader(QUrl backendBase, QString folder, CaptureNetworkTimeouts timeouts,
                                     QObject* parent)
    : QObject(parent),
      backendBase_(std::move(backendBase)),
      folder_(std::move(folder)),
      timeouts_(timeouts) {}

CaptureDownloader::~CaptureDownloader() { cancelCaptureDownload(); }

QString CaptureDownloader::defaultDownloadFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("kavro-prenolite"));
}

QNetworkReply* CaptureDownloader::get(const QUrl& url) {
    client_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeouts_.idleMs);
    return client_->get(request);
}

void CaptureDownloader::closeClient() {
    if (!client_) return;
    auto client = std::move(client_);
    for (QNetworkReply* reply : client->findChildren<QNetworkReply*>()) {
        reply->disconnect(this);
        reply->abort();
    }
    client.release()->deleteLater();
}

void CaptureDownloader::lookupCaptureInstaller(LookupDone done) {
    QNetworkReply* reply = get(captureManifestUrl(backendBase_));
    auto body = std::make_shared<QByteArray>();
    auto finished = std::make_shared<bool>(false);
    const auto finish = [this, done, finished](CaptureOutcome<CaptureInstallerInfo> outcome) {
        if (*finished) return;
        *finished = true;
        closeClient();
        done(std::move(outcome));
    };
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [finish] { finish({std::nullopt, kLookupUnavailable}); });
    deadline->start(timeouts_.manifestBodyMs);
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, finish] {
        body->append(reply->readAll());
        if (body->size() > kMaxManifestBytes) finish({std::nullopt, kManifestInvalid});
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, finish] {
        if (!hasStatus200(reply) || reply->error() != QNetworkReply::NoError) {
            finish({std::nullopt, kLookupUnavailable});
            return;
        }
        body->append(reply->readAll());
        const QString text = QString::fromUtf8(*body);
        if (body->size() > kMaxManifestBytes || text.size() > kMaxManifestCharacters) {
            finish({std::nullopt, kManifestInvalid});
            return;
        }
        try {
            const auto manifest = decodeJson(body->toStdString());
            finish({checkCaptureInstallerManifest(manifest, backendBase_), {}});
        } catch (const FormatError& error) {
            finish({std::nullopt, QString::fromUtf8(error.what())});
        } catch (const JsonDecodeError&) {
            finish({std::nullopt, QStringLiteral("Version Prenolite non vérifiable.")});
        }
    });
}

void CaptureDownloader::downloadCaptureInstaller(const CaptureInstallerInfo& info, Progress onProgress,
                                                 DownloadDone done) {
    cancelled_ = false;
    if (!preparePrivateFolder(folder_)) {
        done(failure(kDownloadUnavailable));
        return;
    }
    const QString target = QDir(folder_).filePath(captureInstallerFileName(info));
    if (QFileInfo::exists(target) && verifyCaptureInstaller(target, info)) {
        done({target, {}});
        return;
    }
    transfer_ = std::make_unique<Transfer>();
    transfer_->info = info;
    transfer_->onProgress = std::move(onProgress);
    transfer_->done = std::move(done);
    transfer_->target = target;
    const QString micros = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    transfer_->temp.setFileName(target + QLatin1Char('.') + micros + QStringLiteral(".download"));
    if (!transfer_->temp.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        finishTransfer(failure(kDownloadUnavailable));
        return;
    }
    QNetworkReply* reply = get(info.publicUrl);
    transfer_->reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &CaptureDownloader::onTransferData);
    connect(reply, &QNetworkReply::finished, this, &CaptureDownloader::onTransferFinished);
}

void CaptureDownloader::onTransferData() {
    QNetworkReply* reply = transfer_->reply;
    if (!hasStatus200(reply)) {
        finishTransfer(failure(kDownloadUnavailable));
        return;
    }
    const QByteArray chunk = reply->readAll();
    transfer_->received += chunk.size();
    if (transfer_->received > transfer_->info.sizeBytes) {
        finishTransfer(failure(kSizeMismatch));
        return;
    }
    if (transfer_->temp.write(chunk) != chunk.size()) {
        finishTransfer(failure(kDownloadUnavailable));
        return;
    }
    transfer_->onProgress(static_cast<double>(transfer_->received) /
                          static_cast<double>(transfer_->info.sizeBytes));
}

void CaptureDownloader::onTransferFinished() {
    QNetworkReply* reply = transfer_->reply;
    if (!hasStatus200(reply) || reply->error() != QNetworkReply::NoError) {
        finishTransfer(failure(kDownloadUnavailable));
        return;
    }
    onTransferData();
    if (!transfer_) return;
    finishTransfer(placeVerifiedTransfer());
}

CaptureOutcome<QString> CaptureDownloader::placeVerifiedTransfer() {
    Transfer& t = *transfer_;
    if (!t.temp.flush()) return failure(kDownloadUnavailable);
    t.temp.close();
    if (!verifyCaptureInstaller(t.temp.fileName(), t.info)) return failure(kCheckFailed);
    if (cancelled_) return {std::nullopt, kCancelled, true};
    if (QFileInfo::exists(t.target)) {
        if (verifyCaptureInstaller(t.target, t.info)) return {t.target, {}};
        return failure(kExistingMismatch);
    }
    // QFile::rename never replaces, so a file that appeared meanwhile is never overwritten.
    if (!QFile::rename(t.temp.fileName(), t.target) || !makeOwnerExecutable(t.target)) {
        return failure(kDownloadUnavailable);
    }
    return {t.target, {}};
}

void CaptureDownloader::finishTransfer(CaptureOutcome<QString> outcome) {
    std::unique_ptr<Transfer> transfer = std::move(transfer_);
    closeClient();
    if (transfer->temp.isOpen()) transfer->temp.close();
    if (QFileInfo::exists(transfer->temp.fileName())) QFile::remove(transfer->temp.fileName());
    if (cancelled_ && !outcome.value) outcome = {std::nullopt, kCancelled, true};
    transfer->done(std::move(outcome));
}

void CaptureDownloader::cancelCaptureDownload() {
    cancelled_ = true;
    if (transfer_) finishTransfer({std::nullopt, kCancelled, true});
}

}  // namespace kavro
