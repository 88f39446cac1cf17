#pragma once

#include <QString>
#include <cstdint>

namespace kavro {

// path + "|" + size in bytes + "|" + modification time in µs since the epoch: a file version.
// FormatError "Média absent." for anything but a regular file at an absolute path.
QString fileFingerprint(const QString& path);

// Lower-case hexadecimal SHA-256 of fingerprint + "|" + variant (UTF-8): the name of a cached file
// without its extension. The variant is the time in ms for a thumbnail (0 for a still image), minus
// the media item's duration for waveform peaks.
QString mediaCacheKey(const QString& fingerprint, std::int64_t variant);

}  // namespace kavro
