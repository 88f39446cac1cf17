#pragma once

#include <cstdint>
#include <string>

#include "document/edit/edit_command.h"
#include "workspace/timeline/tile_gesture.h"

namespace kavro {

// A fade handle dragged: the fade's length follows the pointer towards the clip's inside and the
// release sets that edge's length.
class FadeHandleGesture final : public TileGesture {
public:
    FadeHandleGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint, bool fadeIn);

    std::unique_ptr<TileGesture> dragTo(QPointF point) override;
    void release(QPointF point, Qt::KeyboardModifiers modifiers) override;
    void shapeTile(ClipTileLook& look) const override;

private:
    std::int64_t liveLength() const;

    bool fadeIn_;
    std::int64_t startLengthMs_;
    double distancePx_ = 0.0;
};

// A clip edge set to a length from its fade handle: the transition with a touching neighbour, in
// the editor's default kind, else the clip's own fade.
EditCommand fadeHandleEdit(const TimelineEditor& editor, std::string clipId, bool atStart,
                           std::int64_t lengthMs);

}  // namespace kavro
