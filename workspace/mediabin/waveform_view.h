#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "document/project_asset.h"
#include "workspace/painters/timeline/waveform_painter.h"

namespace kavro {

class MediaCache;

// The sound of an item's span start..end (the whole item by default), asked once from the media
// cache (which computes the peaks of a media once and shares them) and drawn with the waveform
// painter. Until the peaks arrive, and when they never do, it says "Analyse audio…"; without a
// file it is an empty box.
class WaveformView : public QWidget {
    Q_OBJECT

public:
    WaveformView(MediaCache* cache, const ProjectAsset& item, std::optional<QString> path,
                 std::int64_t startMs = 0, std::optional<std::int64_t> endMs = std::nullopt,
                 QWidget* parent = nullptr);

    bool hasPeaks() const { return painter_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool waiting_;
    std::int64_t durationMs_;
    std::int64_t startMs_;
    std::int64_t endMs_;
    std::optional<WaveformPainter> painter_;
};

}  // namespace kavro
