#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "document/project_asset.h"

namespace kavro {

class MediaCache;

// The sound of an item's span start..end (the whole item by default) from the media cache's peaks,
// drawn as bars mirrored around the middle. Empty until the peaks arrive, and for a missing file.
class WaveformStrip : public QWidget {
    Q_OBJECT

public:
    WaveformStrip(MediaCache* cache, const ProjectAsset& item, std::optional<QString> path, QColor colour,
                  std::int64_t startMs = 0, std::optional<std::int64_t> endMs = std::nullopt,
                  QWidget* parent = nullptr);

    const QList<double>& peaks() const { return peaks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> peaks_;
    std::int64_t durationMs_;
    std::int64_t startMs_;
    std::int64_t endMs_;
    QColor colour_;
};

}  // namespace kavro
