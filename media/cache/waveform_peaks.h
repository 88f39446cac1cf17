#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <cstdint>

namespace kavro {

inline constexpr int kWaveformPeakCount = 512;

// Folds 8 kHz stereo 32-bit float samples into 512 peaks of 0..1 as they stream in, so memory does
// not grow with the media's length. Bucket of frame j: j × 512 / (durationMs × 8), clamped.
class WaveformPeakReducer {
public:
    explicit WaveformPeakReducer(std::int64_t durationMs);

    void append(const QByteArray& chunk);
    // The 512 peaks, or an empty list when no whole frame came.
    QList<double> peaks() const;

private:
    std::int64_t durationMs_;
    std::int64_t frames_ = 0;
    QList<double> peaks_;
    QByteArray carry_;
};

// Decodes the media's sound and reduces it. A decode that fails, or finds no sound, gives an empty
// list; only a tool that cannot start fails the future.
QFuture<QList<double>> extractWaveformPeaks(const QString& path, std::int64_t durationMs);

}  // namespace kavro
