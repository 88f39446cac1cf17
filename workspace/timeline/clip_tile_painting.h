#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/timeline_clip.h"

namespace kavro {

// Everything one clip tile draws, in lane coordinates.
struct ClipTileLook {
    const TimelineClip* clip = nullptr;
    QRectF box;
    double pps = 0.0;
    bool selected = false;
    bool editable = false;
    bool trimHandles = false;
    bool fadeHandles = false;
    std::int64_t fadeInShownMs = 0;
    std::int64_t fadeOutShownMs = 0;
    // The edge whose fade is being dragged (true: in) and its live length.
    std::optional<bool> draggedFadeIn;
    double opacity = 1.0;
    std::optional<double> razorX;  // in tile coordinates
    bool presetHover = false;
    const std::vector<double>* peaks = nullptr;
    std::int64_t mediaDurationMs = 0;
    std::vector<QImage> thumbnails;
};

QColor clipKindColour(ClipKind kind);

void paintClipTile(QPainter& painter, const ClipTileLook& look);

// The translucent box left at a tile's place while the tile is dragged.
void paintDragPlaceholder(QPainter& painter, const QRectF& box, ClipKind kind);

// The boxes that show where a dragged item would land, with its label.
void paintDropPreviewBox(QPainter& painter, const QRectF& box, const QString& label);

// How many thumbnails a strip of that width shows (one per 100 px, 1 to 12), and the source time of
// thumbnail i (at its share of the used span, never past its last millisecond).
int thumbnailCount(double stripWidth);
std::int64_t thumbnailTimeMs(const TimelineClip& clip, int index, int count);
// The waveform's height at the foot of a tile h px high: min(h / 2, 18), none for an image or a
// tile lower than 22 px.
double clipWaveformHeight(ClipKind kind, double heightPx);

}  // namespace kavro
