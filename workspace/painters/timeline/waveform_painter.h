#pragma once

#include <QPainter>
#include <QSizeF>
#include <cstdint>
#include <vector>

namespace kavro {

// The waveform of a clip's source span: peaks (nominally 0 .. 1) spread evenly over the whole media,
// drawn as a bar every 2 px around a centre line.
class WaveformPainter {
public:
    WaveformPainter(std::vector<double> peaks, std::int64_t mediaDurationMs, std::int64_t spanStartMs,
                    std::int64_t spanEndMs)
        : peaks_(std::move(peaks)),
          mediaDurationMs_(mediaDurationMs),
          spanStartMs_(spanStartMs),
          spanEndMs_(spanEndMs) {}

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const WaveformPainter& old) const {
        return old.peaks_ != peaks_ || old.spanStartMs_ != spanStartMs_ || old.spanEndMs_ != spanEndMs_;
    }

    // The peak index the bar at x reads in an area `width` wide.
    std::size_t peakIndexAt(double x, double width) const;

private:
    std::vector<double> peaks_;
    std::int64_t mediaDurationMs_;
    std::int64_t spanStartMs_;
    std::int64_t spanEndMs_;
};

}  // namespace kavro
