#pragma once

#include "document/edit/clip_trims.h"
#include "workspace/timeline/tile_gesture.h"

namespace kavro {

// A trim handle dragged: the edge follows the pointer, and the release trims by the distance on the
// frame grid, by id, as the timeline tool says: a roll with the neighbour, a ripple of the clips
// after it, or the plain trim of the clip as it stands then.
class TileTrimGesture final : public TileGesture {
public:
    TileTrimGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint, TrimEdge edge);

    std::unique_ptr<TileGesture> dragTo(QPointF point) override;
    void release(QPointF point, Qt::KeyboardModifiers modifiers) override;
    void shapeTile(ClipTileLook& look) const override;

private:
    TrimEdge edge_;
    double distancePx_ = 0.0;
};

}  // namespace kavro
