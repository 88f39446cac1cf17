#pragma once

#include <QFuture>
#include <QString>
#include <cstdint>
#include <optional>

#include "media/export/render_settings.h"

namespace kavro {

// Bound on the hardware encoder's test encode and on the probes of the export.
inline constexpr int kExportProbeTimeoutMs = 20'000;

// Whether the media has an audio stream; a file ffprobe cannot read fails with FormatError
// "Analyse du média impossible.".
QFuture<bool> probeAudioStream(const QString& path);

// What the compiler needs of the first video stream: whether its pixel format may take the
// single-clip path, and whether its picture, turned as it plays, has the shape of a frame of
// `width` × `height`. Both false when ffprobe cannot tell.
struct VideoStreamFit {
    bool singleClipFormat = false;
    bool fillsFrame = false;
};
// The same from ffprobe's "key=value" lines for pix_fmt, width, height, sample_aspect_ratio and
// the display rotation.
VideoStreamFit videoStreamFitOf(const QByteArray& ffprobeOutput, int width, int height);

// What the export needs of a video file, from one ffprobe: the fit of its first video stream (none
// when it has none) and whether it has sound. A file ffprobe cannot read fails with FormatError
// "Analyse du média impossible.".
struct VideoMedia {
    VideoStreamFit fit;
    bool hasAudio = false;
};
QFuture<VideoMedia> probeVideoMedia(const QString& path, int width, int height);

// The same from ffprobe's output of the streams, each a "[STREAM]" … "[/STREAM]" block of
// "key=value" lines (codec_type among them).
VideoMedia videoMediaOf(const QByteArray& ffprobeOutput, int width, int height);

// Whether a two-frame NVENC encode at this size and rate succeeds. False at once for the slower mode.
// Each size and rate is tried once per run of the application; later askers share that answer.
QFuture<bool> probeHardwareEncoder(const RenderSettings& settings);

// Whether the exported file's duration, as its last run reported it (nothing when it reported none),
// lies within 150 ms of `expectedMs`.
bool exportedDurationMatches(std::optional<double> seconds, std::int64_t expectedMs);

}  // namespace kavro
