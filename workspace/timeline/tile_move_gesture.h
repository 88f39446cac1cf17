#pragma once

#include <cstdint>

#include "workspace/timeline/tile_gesture.h"
#include "workspace/timeline/timeline_drag_item.h"

namespace kavro {

// A tile dragged with the selection tool: it passes through the drop hover like a drag from the
// media bin, leaves a placeholder at its place, and its drop moves the clip by id.
class TileMoveGesture final : public TileGesture {
public:
    TileMoveGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint,
                    std::int64_t grabOffsetMs);

    std::unique_ptr<TileGesture> dragTo(QPointF point) override;
    void release(QPointF point, Qt::KeyboardModifiers modifiers) override;
    bool leavesPlaceholder() const override { return true; }

private:
    TimelineDragItem item_;
};

}  // namespace kavro
