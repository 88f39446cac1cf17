/*
 * Draws the waveform of a span by sampling one peak for every second pixel column. paint rules out
 * missing data, then peakIndexAt turns each column into a media time and that time into an index.
 */
#include "workspace/painters/timeline/waveform_painter.h"

#include <QLineF>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "platform/theme/theme_colours.h"

namespace kavro {

// Needs at least one peak and a non-zero duration, which paint checks before calling.
std::size_t WaveformPainter::peakIndexAt(double x, double width) const {
    const double t = static_cast<double>(spanStartMs_) +
                     static_cast<double>(spanEndMs_ - spanStartMs_) * x / std::max(width, 1.0);
    const double index =
        std::floor(t / static_cast<double>(mediaDurationMs_) * static_cast<double>(peaks_.size()));
    return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(peaks_.size() - 1)));
}

void WaveformPainter::paint(QPainter& painter, QSizeF size) const {
    if (peaks_.empty() || mediaDurationMs_ <= 0) return;
    const double w = size.width();
    const double middle = size.height() / 2;
    painter.save();
    QColor lineColour = kWaveformColour;
    lineColour.setAlphaF(0.25);
    // Width 0 makes a cosmetic pen, one pixel wide under any transform.
    painter.setPen(QPen(lineColour, 0));
    painter.drawLine(QPointF(0, middle), QPointF(w, middle));
    QVector<QLineF> bars;
    bars.reserve(static_cast<qsizetype>(w / 2) + 1);
    for (double x = 0; x < w; x += 2) {
        const double peak = peaks_[peakIndexAt(x, w)];
        if (!(peak >= 0)) continue;  // a negative (or NaN) peak draws no bar
        // The root lifts quiet parts: a peak of 0.25 gets half the height, not a quarter. One
        // pixel stays free at each end.
        const double half = std::sqrt(std::min(peak, 1.0)) * (middle - 1);
        bars.append(QLineF(x, middle - half, x, middle + half));
    }
    painter.setPen(QPen(kWaveformColour, 1));
    painter.drawLines(bars);
    painter.restore();
}

}  // namespace kavro
