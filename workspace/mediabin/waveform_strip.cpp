/*
 * Draws the loudness of an item's span as bars. The constructor asks the cache for peaks once;
 * they arrive later in a continuation that stores them and schedules a repaint, and until then
 * painting does nothing.
 */
#include "workspace/mediabin/waveform_strip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "media/cache/media_cache.h"

namespace kavro {

WaveformStrip::WaveformStrip(MediaCache* cache, const ProjectAsset& item, std::optional<QString> path,
                             QColor colour, std::int64_t startMs, std::optional<std::int64_t> endMs,
                             QWidget* parent)
    : QWidget(parent),
      durationMs_(std::max<std::int64_t>(1, item.durationMs)),
      startMs_(startMs),
      endMs_(endMs.value_or(item.durationMs)),
      colour_(colour) {
    if (!path || !cache) return;
    // Passing the widget as context runs the continuation in its thread and drops it if the widget
    // is destroyed first.
    cache->waveformPeaksFor(*path, item).then(this, [this](const QList<double>& peaks) {
        peaks_ = peaks;
        update();
    });
}

void WaveformStrip::paintEvent(QPaintEvent*) {
    if (peaks_.isEmpty() || endMs_ <= startMs_) return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const double middle = height() / 2.0;
    const auto count = static_cast<double>(peaks_.size());
    for (int x = 0; x < width(); x += 2) {
        // The bucket of the media under this column of the span.
        const double ms = startMs_ + (endMs_ - startMs_) * (x + 0.5) / width();
        // Peaks cover the whole item, not the span: with 100 peaks over 10 000 ms, 2500 ms falls
        // in bucket 25.
        const auto bucket =
            std::clamp<qsizetype>(static_cast<qsizetype>(ms / durationMs_ * count), 0, peaks_.size() - 1);
        // Silence still gets a bar one pixel high.
        const double half = std::max(0.5, peaks_[bucket] * middle);
        painter.drawRect(QRectF(x, middle - half, 1.5, 2 * half));
    }
}

}  // namespace kavro
