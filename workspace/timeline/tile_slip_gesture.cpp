/*
 * Records the horizontal drag distance and turns it into one slip edit on release.
 */
#include "workspace/timeline/tile_slip_gesture.h"

#include "document/edit/clip_trims.h"
#include "workspace/timeline/trim_rules.h"

namespace kavro {

std::unique_ptr<TileGesture> TileSlipGesture::dragTo(QPointF point) {
    distancePx_ = point.x() - pressPoint().x();
    return nullptr;
}

void TileSlipGesture::release(QPointF, Qt::KeyboardModifiers) {
    // The distance comes from the last dragTo, so a release without movement slips by zero.
    editor().applyEditCommand([id = pressed().clip.id, delta = snapDragToFrames(distancePx_, pps())](
                                  const TimelineDocument& current) { return slipClip(current, id, delta); });
}

}  // namespace kavro
