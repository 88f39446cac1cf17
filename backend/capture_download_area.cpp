/*
 * Serves installers over two public GET routes: one describes the highest version as JSON, the
 * other sends a file's bytes. Without a manifest, each description scans the folder and hashes the
 * file anew, so an installer dropped in is found without a restart. Both routes rest on one name
 * pattern, which yields the version and decides what may be downloaded. The handlers hold a
 * pointer to this object, so it must outlive their use; the public base is read at each request
 * and may be set after the routes are installed.
 */
#include "backend/capture_download_area.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QVersionNumber>
#include <optional>

namespace kavro::backend {
namespace {

using Method = QHttpServerRequest::Method;
using Status = QHttpServerResponse::StatusCode;

constexpr char kDescriptionPath[] = "/functions/v1/prenolite-download";
constexpr char kFilesPath[] = "/downloads/prenolite/";
constexpr char kManifestName[] = "manifest.json";
constexpr qint64 kMaxManifestBytes = 1024 * 1024;

const QRegularExpression& installerName() {
    // Group 1 is the version: "Prenolite-1.10.0.run" gives "1.10.0". The \z ends the match at the
    // very last character, where $ would also let a trailing newline through.
    static const QRegularExpression pattern(QStringLiteral("^Prenolite-([0-9]+\\.[0-9]+\\.[0-9]+)\\.run\\z"));
    return pattern;
}

QHttpServerResponse notFound(const QString& message) {
    return QHttpServerResponse(QJsonObject{{"code", "not_found"}, {"message", message}}, Status::NotFound);
}

bool asksForTheLinuxInstaller(const QUrlQuery& query) {
    return query.queryItemValue("platform") == QLatin1String("prenolite_linux") &&
           query.queryItemValue("asset_type") == QLatin1String("installer") &&
           query.queryItemValue("json") == QLatin1String("true");
}

// The installer of the highest version; other files are not published.
std::optional<QFileInfo> latestInstaller(const QString& folder) {
    std::optional<QFileInfo> latest;
    QVersionNumber latestVersion;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        const auto match = installerName().match(file.fileName());
        if (!match.hasMatch()) continue;
        const QVersionNumber version = QVersionNumber::fromString(match.captured(1));
        // Versions compare number by number, so 1.10.0 beats 1.9.0, which would win as text. The
        // strict comparison keeps the first file found when two versions are equal.
        if (!latest || version > latestVersion) {
            latest = file;
            latestVersion = version;
        }
    }
    return latest;
}

std::optional<QByteArray> sha256Of(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return std::nullopt;
    return hash.result().toHex();
}

// Expects a name that installerName() matches, as latestInstaller() ensures, because the version
// is cut from it again. The address is built on the path of the file route, so the link leads back
// to this class.
QHttpServerResponse describe(const QFileInfo& installer, const QUrl& publicBase) {
    const auto digest = sha256Of(installer.filePath());
    if (!digest) return notFound("installer unreadable");
    QUrl address = publicBase;
    address.setPath(QString::fromLatin1(kFilesPath) + installer.fileName());
    return QHttpServerResponse(QJsonObject{
        {"version", installerName().match(installer.fileName()).captured(1)},
        {"public_url", address.toString()},
        {"sha256", QString::fromLatin1(*digest)},
        {"size_bytes", installer.size()},
    });
}

}  // namespace

CaptureDownloadArea::CaptureDownloadArea(const QString& dataFolder)
    : folder_(QDir(dataFolder).filePath(QStringLiteral("downloads/prenolite"))) {
    QDir().mkpath(folder_);
}

void CaptureDownloadArea::installRoutes(QHttpServer& server) const {
    server.route(kDescriptionPath, Method::Get, [this](const QHttpServerRequest& request) {
        if (!asksForTheLinuxInstaller(request.query())) return notFound("no such asset");
        QFile manifest(QDir(folder_).filePath(kManifestName));
        if (manifest.exists()) {
            // A manifest that is there but cannot be opened, or exceeds 1 MiB, ends in a 404; the
            // scan below is only for a folder without one. Exactly 1048576 bytes still pass.
            if (!manifest.open(QIODevice::ReadOnly) || manifest.size() > kMaxManifestBytes) {
                return notFound("manifest unreadable");
            }
            return QHttpServerResponse("application/json", manifest.readAll());
        }
        const auto installer = latestInstaller(folder_);
        return installer ? describe(*installer, publicBase_) : notFound("no installer published");
    });
    // Only a published installer's plain name is served: no other file of the folder, nothing outside it.
    server.route(QString::fromLatin1(kFilesPath) + "<arg>", Method::Get,
                 [this](const QString& name, const QHttpServerRequest&) {
                     const QFileInfo file(QDir(folder_).filePath(name));
                     QFile content(file.filePath());
                     // The name is tested first and the file opened last: the pattern admits no
                     // slash, so "../x" is refused before anything is opened.
                     if (!installerName().match(name).hasMatch() || file.isSymLink() || !file.isFile() ||
                         !content.open(QIODevice::ReadOnly)) {
                         return notFound("no such installer");
                     }
                     return QHttpServerResponse("application/octet-stream", content.readAll());
                 });
}

}  // namespace kavro::backend
