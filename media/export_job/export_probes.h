#pragma once

#include <QFuture>
#include <QString>
#include <cstdint>

#include "media/export/render_settings.h"

namespace kavro {

// Bound on the hardware encoder's test encode and on the probes of the export.
inline constexpr int kExportProbeTimeoutMs = 20'000;

// Whether the media has an audio stream; a file ffprobe cannot read fails with FormatError
// "Analyse du média impossible.".
QFuture<bool> probeAudioStream(const QString& path);

// Whether the first video stream's pixel format may take the single-clip path; false when ffprobe
// cannot tell.
QFuture<bool> hasSupportedPixelFormat(const QString& path);

// Whether a two-frame NVENC encode at this size and rate succeeds. False at once for the slower mode.
// Each size and rate is tried once per run of the application; later askers share that answer.
QFuture<bool> probeHardwareEncoder(const RenderSettings& settings);

// The exported file's duration must be within 150 ms of `expectedMs`, else FormatError
// "Durée exportée incohérente.".
QFuture<void> checkExportedDuration(const QString& path, std::int64_t expectedMs);

// Whether the reported duration text is a number of seconds within 150 ms of `expectedMs`.
bool exportedDurationMatches(const QByteArray& ffprobeOutput, std::int64_t expectedMs);

}  // namespace kavro
