/*
 * Finds or installs the model file and gives the path the engine will read. With a package folder
 * set, prepareSpeechModel checks only that it is a folder. Otherwise prepareWhisperModel returns
 * an installed copy whose digest matches, or checks the shipped asset and has writeDurably put it
 * in place.
 */
#include "speech/transcription/speech_model.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "assets/ai/speech_model_digest.h"
#include "document/format_error.h"
#include "engine/recogniser_build.h"

namespace kavro {
namespace {

const char* const kModelRefused = "Modèle local non conforme. Réinstallez Kavro.";

// An unreadable file gives an empty array, which matches no real digest, so the caller installs
// the model again.
QByteArray digestOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return hash.result().toHex();
}

void writeDurably(const QString& path, const QByteArray& bytes) {
    const QString pending = path + QStringLiteral(".pending");
    QFile file(pending);
    // flush() empties QFile's own buffer before fsync() pushes the data to disk. The rename comes
    // last, so the final name never shows a half-written model.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written ||
        ::rename(QFile::encodeName(pending).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(pending);
        throw std::runtime_error("the speech model cannot be installed");
    }
}

}  // namespace

SpeechModelLocation defaultSpeechModelLocation() {
    return SpeechModelLocation{
        QCoreApplication::applicationDirPath() + QStringLiteral("/assets/ai/ggml-tiny.bin"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/ai"),
        QByteArray(kExpectedSpeechModelDigest),
        QString::fromUtf8(kInstalledSpeechModelFolder),
    };
}

QString installedModelPath(const SpeechModelLocation& location) {
    // With the digest in the name, models of different content never share a file.
    return location.installFolder + QStringLiteral("/whisper-tiny-") +
           QString::fromLatin1(location.expectedDigest) + QStringLiteral(".bin");
}

QString prepareWhisperModel(const SpeechModelLocation& location) {
    if (!QDir().mkpath(location.installFolder))
        throw std::runtime_error("the speech model folder cannot be created");
    const QString installed = installedModelPath(location);
    // The whole file is hashed at each call; a damaged copy falls through and is replaced.
    if (QFile::exists(installed) && digestOfFile(installed) == location.expectedDigest) return installed;

    QFile asset(location.assetPath);
    const QByteArray bytes = asset.open(QIODevice::ReadOnly) ? asset.readAll() : QByteArray();
    // The hashed bytes are the very ones written below, since the asset is read only once.
    if (bytes.isEmpty() ||
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != location.expectedDigest) {
        throw FormatError(kModelRefused);
    }
    writeDurably(installed, bytes);
    return installed;
}

QString prepareSpeechModel(const SpeechModelLocation& location) {
    if (location.packageFolder.isEmpty()) return prepareWhisperModel(location);
    if (!QFileInfo(location.packageFolder).isDir()) throw FormatError(kModelRefused);
    return location.packageFolder;
}

}  // namespace kavro
