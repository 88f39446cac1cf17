#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kavro {

// ffmpeg's arguments for one PNG frame of `input` (a "file:" argument) at `timeMs`, `width` pixels
// wide, written to standard output; a still image is read from its start.
QStringList thumbnailArguments(const QString& input, std::int64_t timeMs, bool isStill, int width);

// The PNG bytes of that frame. FormatError "Média absent." for a path that is not absolute and
// local, "Miniature indisponible." when ffmpeg fails or gives no picture (a time past the end).
QFuture<QByteArray> extractThumbnail(const QString& path, std::int64_t timeMs, bool isStill, int width = 320);

}  // namespace kavro
