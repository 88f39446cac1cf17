/*
 * Reduces a media file's sound to a short list of levels while ffmpeg is still decoding it. Each
 * chunk of output goes to a reducer that keeps the loudest sample per bucket, and the list is read
 * once the run has ended. The output callback and the continuation share ownership of the reducer,
 * so it outlives the call that made it.
 */
#include "media/cache/waveform_peaks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "media/tools/future_outcome.h"
#include "media/tools/media_input.h"
#include "media/tools/media_tool.h"
#include "media/tools/media_tool_run.h"

namespace kavro {
namespace {

constexpr qsizetype kFrameBytes = 8;      // left and right little-endian float
constexpr std::int64_t kFramesPerMs = 8;  // 8000 Hz

// The bytes may sit at any alignment, so they are copied rather than read through a float pointer.
float littleEndianFloat(const char* bytes) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, bytes, sizeof bits);
    if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
    return std::bit_cast<float>(bits);
}

// NaN counts as silence; -1.5 and infinity both become 1.
double clampedLevel(float sample) {
    const double level = std::fabs(static_cast<double>(sample));
    return std::isnan(level) ? 0.0 : std::min(level, 1.0);
}

}  // namespace

// At least 1 ms, so that the division in append never has a zero divisor.
WaveformPeakReducer::WaveformPeakReducer(std::int64_t durationMs)
    : durationMs_(std::max<std::int64_t>(durationMs, 1)), peaks_(kWaveformPeakCount, 0.0) {}

void WaveformPeakReducer::append(const QByteArray& chunk) {
    carry_ += chunk;
    // A chunk may end inside a frame: of 20 bytes, 16 are read and 4 wait in carry_ for the next
    // chunk.
    const qsizetype whole = carry_.size() / kFrameBytes * kFrameBytes;
    for (qsizetype offset = 0; offset < whole; offset += kFrameBytes, ++frames_) {
        const double level = std::max(clampedLevel(littleEndianFloat(carry_.constData() + offset)),
                                      clampedLevel(littleEndianFloat(carry_.constData() + offset + 4)));
        // For 1000 ms, 8000 frames are expected: frame 4000 falls in bucket 256, and frame 8000,
        // past the stated duration, would give 512 and is held at 511.
        const std::int64_t bucket = std::clamp<std::int64_t>(
            frames_ * kWaveformPeakCount / (durationMs_ * kFramesPerMs), 0, kWaveformPeakCount - 1);
        peaks_[bucket] = std::max(peaks_[bucket], level);
    }
    carry_.remove(0, whole);
}

QList<double> WaveformPeakReducer::peaks() const { return frames_ == 0 ? QList<double>() : peaks_; }

QFuture<QList<double>> extractWaveformPeaks(const QString& path, std::int64_t durationMs) {
    const auto input = mediaInputArgument(path);
    if (!input) return readyFuture(QList<double>());
    auto reducer = std::make_shared<WaveformPeakReducer>(durationMs);
    MediaToolRunOptions options;
    options.onOutput = [reducer](const QByteArray& chunk) { reducer->append(chunk); };
    const QStringList arguments =
        ffmpegCommonArguments() +
        QStringList{"-threads", "1", "-i", *input, "-vn", "-ar", "8000", "-ac", "2", "-f", "f32le", "pipe:1"};
    return runMediaTool("ffmpeg", arguments, options).then([reducer](const MediaToolRunResult& run) {
        // Peaks gathered before a failed decode are dropped, not returned as a partial waveform.
        return run.exitCode == 0 ? reducer->peaks() : QList<double>();
    });
}

}  // namespace kavro
