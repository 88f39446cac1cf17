/*
 * Trims a clip by one edge. Each drag step stores the pixel distance and repaints, and shapeTile
 * draws the tile from that distance without touching the document. The release snaps the distance
 * to frames and sends one edit chosen by the timeline tool.
 */
#include "workspace/timeline/tile_trim_gesture.h"

#include "workspace/timeline/trim_rules.h"

namespace kavro {

TileTrimGesture::TileTrimGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint,
                                 TrimEdge edge)
    : TileGesture(std::move(context), std::move(pressed), pressPoint), edge_(edge) {}

std::unique_ptr<TileGesture> TileTrimGesture::dragTo(QPointF point) {
    distancePx_ = point.x() - pressPoint().x();
    context().repaint();
    return nullptr;
}

void TileTrimGesture::release(QPointF, Qt::KeyboardModifiers) {
    const std::int64_t delta = snapDragToFrames(distancePx_, pps());
    const bool atStart = edge_ == TrimEdge::start;
    const std::string id = pressed().clip.id;
    // The tool is read at release, so the one active then decides the kind of trim.
    switch (editor().timelineTool()) {
        case TimelineTool::rolling:
            editor().applyEditCommand([id, atStart, delta](const TimelineDocument& current) {
                return rollEditAtEdge(current, id, atStart, delta);
            });
            return;
        case TimelineTool::ripple:
            editor().applyEditCommand([id, atStart, delta](const TimelineDocument& current) {
                // rippleTrim takes the delta before the edge flag, the reverse of rollEditAtEdge.
                // Swapped arguments would still compile, as bool and integers convert silently.
                return rippleTrim(current, id, delta, atStart);
            });
            return;
        default:
            // By id and delta: the clip is trimmed as it stands when the drag ends.
            editor().applyEditCommand([id, edge = edge_, delta](const TimelineDocument& current) {
                return trimClipEdge(current, id, edge, delta);
            });
            return;
    }
}

void TileTrimGesture::shapeTile(ClipTileLook& look) const {
    // The preview uses the raw pixel distance, so the edge can shift slightly when the release
    // snaps it.
    const TileBox box = trimmingTileBox(laneBox(), edge_ == TrimEdge::start, distancePx_);
    look.box = QRectF(box.left, box.top, box.width, box.height);
}

}  // namespace kavro
