/*
 * Stores downloaded result audio under a fresh UUID name, so results do not overwrite each other,
 * and reads such a file back.
 */
#include "speech/voice/voice_result_files.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "document/uuid.h"

namespace kavro {

QString writeVoiceResultFile(const QString& documentsFolder, const QByteArray& bytes) {
    // The documents folder of a fresh account may not exist yet.
    QDir().mkpath(documentsFolder);
    const QString path =
        QDir(documentsFolder).filePath("Tembrin-" + QString::fromStdString(newUuidV4()) + ".wav");
    QFile file(path);
    // A short write counts as a failure. QFile buffers, so a full disk may show only at the flush.
    const bool written = file.open(QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        // The file is closed by now, since some platforms refuse to delete an open one.
        QFile::remove(path);
        throw std::runtime_error("the result audio could not be written");
    }
    return path;
}

std::optional<QByteArray> readVoiceResultFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace kavro
