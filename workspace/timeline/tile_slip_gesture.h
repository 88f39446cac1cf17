#pragma once

#include "workspace/timeline/tile_gesture.h"

namespace kavro {

// A tile dragged with the slip tool: the release slides the clip's source span under its place by
// the distance on the frame grid, by id.
class TileSlipGesture final : public TileGesture {
public:
    using TileGesture::TileGesture;

    std::unique_ptr<TileGesture> dragTo(QPointF point) override;
    void release(QPointF point, Qt::KeyboardModifiers modifiers) override;

private:
    double distancePx_ = 0.0;
};

}  // namespace kavro
