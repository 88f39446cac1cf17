/*
 * Chooses which program to start and supplies its common arguments; the name is checked before it
 * becomes part of a path.
 */
#include "media/tools/media_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace kavro {

QString resolveMediaTool(const QString& name) {
    if (name != QLatin1String("ffmpeg") && name != QLatin1String("ffprobe")) {
        throw std::invalid_argument("Outil média inconnu.");
    }
    const QString shipped =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("runtime/ffmpeg/bin/") + name);
    // isFile() is false for a folder as well as for a missing path, so both fall back to the bare
    // name.
    return QFileInfo(shipped).isFile() ? shipped : name;
}

QStringList ffmpegCommonArguments() {
    return {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error")};
}

QStringList ffprobeCommonArguments() { return {QStringLiteral("-v"), QStringLiteral("error")}; }

}  // namespace kavro
