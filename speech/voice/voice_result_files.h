#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kavro {

// Writes the downloaded result audio to a new "Tembrin-<uuid>.wav" in the documents folder (made
// when missing), flushed, and yields its path. A partial file is deleted and std::runtime_error
// thrown.
QString writeVoiceResultFile(const QString& documentsFolder, const QByteArray& bytes);

// The bytes of a result file, or nothing when it cannot be read.
std::optional<QByteArray> readVoiceResultFile(const QString& path);

}  // namespace kavro
