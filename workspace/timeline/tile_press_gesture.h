#pragma once

#include <cstdint>
#include <memory>

#include "workspace/timeline/tile_gesture.h"

namespace kavro {

// A tile pressed and not yet dragged: released in place it selects the clip (and the razor cuts it
// where it was pressed, every track with Shift); dragged past the drag distance it becomes a slip
// with the slip tool or a move with the selection tool.
class TilePressGesture final : public TileGesture {
public:
    TilePressGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint);

    std::unique_ptr<TileGesture> dragTo(QPointF point) override;
    void release(QPointF point, Qt::KeyboardModifiers modifiers) override;

private:
    std::int64_t grabOffsetMs_ = 0;
};

// The gesture a left press on a tile starts: a fade handle of an editable tile drags that fade, a
// trim handle trims, anything else waits as a press.
std::unique_ptr<TileGesture> pressTileGesture(TileGestureContext context, const LaneTileHit& hit,
                                              QPointF point);

}  // namespace kavro
