#pragma once

#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace kavro {

inline constexpr qint64 kMaxCaptureInstallerBytes = 536'870'912;  // 512 MiB

// The latest official installer, as the backend describes it; only checkCaptureInstallerManifest
// makes one, so every field has passed its check.
struct CaptureInstallerInfo {
    QString version;
    QString sha256;
    QUrl publicUrl;
    qint64 sizeBytes = 0;
};

// The backend function that describes the installer.
QUrl captureManifestUrl(const QUrl& backendBase);

// Reads "version", "public_url", "sha256" and "size_bytes" and checks them in that order: a
// three-number version, an address in the backend's download area (same scheme family, host and
// port as the backend, nothing more), a SHA-256 in hexadecimal and a size up to 512 MiB. Refuses with
// "Version Prenolite non vérifiable.".
CaptureInstallerInfo checkCaptureInstallerManifest(const nlohmann::ordered_json& manifest,
                                                   const QUrl& backendBase);

// "Prenolite-<version>-<sha256>.run": the verified installer's name in the download folder.
QString captureInstallerFileName(const CaptureInstallerInfo& info);

}  // namespace kavro
