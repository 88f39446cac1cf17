/*
 * Feeds a tile drag to the shared drop hover, which previews each move and handles the drop.
 */
#include "workspace/timeline/tile_move_gesture.h"

namespace kavro {

// The item is built from this->pressed() because the parameter of that name has already been moved
// into the base.
TileMoveGesture::TileMoveGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint,
                                 std::int64_t grabOffsetMs)
    : TileGesture(std::move(context), std::move(pressed), pressPoint),
      item_(dragItemForClip(this->pressed().clip, grabOffsetMs)) {}

std::unique_ptr<TileGesture> TileMoveGesture::dragTo(QPointF point) {
    context().dropHover.dragMoveAt(item_, point);
    return nullptr;
}

void TileMoveGesture::release(QPointF point, Qt::KeyboardModifiers) {
    context().dropHover.dropAt(item_, point);
}

}  // namespace kavro
