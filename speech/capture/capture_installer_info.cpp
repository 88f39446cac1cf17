#include "speech/capture/capture_installer_info.h"

#include <QHostAddress>
#include <QRegularExpression>

#include "document/format_error.h"
#include "document/json_fields.h"

namespace kavro {
namespace {

constexpr const char* kUnverifiable = "Version Prenolite non vérifiable.";
const QString kDownloadArea = QStringLiteral("/downloads/prenolite/");
const QString kInstallerSuffix = QStringLiteral(".run");

void require(bool check) {
    if (!check) throw FormatError(kUnverifiable);
}

bool matches(const QString& text, const char* pattern) {
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

bool isLoopback(const QString& host) {
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// https only; plain http is accepted for a backend that itself runs on loopback (tests, local runs).
bool hasAcceptedScheme(const QUrl& url, const QUrl& backendBase) {
    if (url.scheme() == QLatin1String("https")) return true;
    return url.scheme() == QLatin1String("http") && backendBase.scheme() == QLatin1String("http") &&
           isLoopback(backendBase.host());
}

int effectivePort(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

bool isInDownloadArea(const QUrl& url, const QUrl& backendBase) {
    const QString path = url.path(QUrl::FullyEncoded);
    const bool normalPath = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) == path;
    return url.isValid() && hasAcceptedScheme(url, backendBase) &&
           url.host().compare(backendBase.host(), Qt::CaseInsensitive) == 0 &&
           effectivePort(url) == effectivePort(backendBase) && url.userInfo().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && normalPath && path.startsWith(kDownloadArea) &&
           path.endsWith(kInstallerSuffix) && path.size() > kDownloadArea.size() + kInstallerSuffix.size();
}

}  // namespace

QUrl captureManifestUrl(const QUrl& backendBase) {
    QUrl url = backendBase;
    url.setPath(backendBase.path() + QStringLiteral("/functions/v1/prenolite-download"));
    url.setQuery(QStringLiteral(
        "platform=prenolite_linux&channel=stable&version=latest&asset_type=installer&json=true"));
    return url;
}

CaptureInstallerInfo checkCaptureInstallerManifest(const nlohmann::ordered_json& manifest,
                                                   const QUrl& backendBase) {
    const JsonFields fields(manifest, kUnverifiable);
    CaptureInstallerInfo info;
    info.version = QString::fromStdString(fields.string("version"));
    const QString address = QString::fromStdString(fields.string("public_url"));
    info.sha256 = QString::fromStdString(fields.string("sha256"));
    info.sizeBytes = fields.integer("size_bytes");

    require(matches(info.version, "^[0-9]+\\.[0-9]+\\.[0-9]+\\z"));
    info.publicUrl = QUrl(address, QUrl::StrictMode);
    require(isInDownloadArea(info.publicUrl, backendBase));
    require(matches(info.sha256, "^[a-fA-F0-9]{64}\\z"));
    require(info.sizeBytes > 0 && info.sizeBytes <= kMaxCaptureInstallerBytes);
    return info;
}

QString captureInstallerFileName(const CaptureInstallerInfo& info) {
    return QStringLiteral("Prenolite-") + info.version + QLatin1Char('-') + info.sha256 + kInstallerSuffix;
}

}  // namespace kavro
