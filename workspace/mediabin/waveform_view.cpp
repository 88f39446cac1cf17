/*
 * Shows an item's waveform, or a waiting text until its peaks are there. The constructor asks the
 * cache once, and the continuation builds the painter that paintEvent then uses; hasPeaks turns
 * true at that moment.
 */
#include "workspace/mediabin/waveform_view.h"

#include <QPainter>

#include "media/cache/media_cache.h"
#include "platform/theme/theme_colours.h"
#include "workspace/painters/timeline/waveform_painter.h"

namespace kavro {

WaveformView::WaveformView(MediaCache* cache, const ProjectAsset& item, std::optional<QString> path,
                           std::int64_t startMs, std::optional<std::int64_t> endMs, QWidget* parent)
    : QWidget(parent),
      waiting_(path.has_value()),
      durationMs_(item.durationMs),
      startMs_(startMs),
      endMs_(endMs.value_or(item.durationMs)) {
    if (!path || !cache) return;
    // The widget is the context, so the continuation runs in its thread and not at all once it is
    // destroyed.
    cache->waveformPeaksFor(*path, item).then(this, [this](const QList<double>& peaks) {
        const WaveformPainter next(std::vector<double>(peaks.begin(), peaks.end()), durationMs_, startMs_,
                                   endMs_);
        // Repainted only when the peaks or the span differ; the colour never changes.
        const bool changed = !painter_ || next.shouldRepaint(*painter_);
        // Replaced only after the comparison above, which needs the old painter.
        painter_ = next;
        waiting_ = false;
        if (changed) update();
    });
}

void WaveformView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (painter_) return painter_->paint(painter, size());
    // A path without a cache keeps waiting_ true, so the text stays.
    if (!waiting_) return;
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(kMutedTextColour);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Analyse audio…"));
}

}  // namespace kavro
