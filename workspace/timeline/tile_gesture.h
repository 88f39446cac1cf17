#pragma once

#include <QPointF>
#include <Qt>
#include <functional>
#include <memory>

#include "workspace/timeline/clip_tile_painting.h"
#include "workspace/timeline/lane_drop_hover.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_lane_layout.h"

namespace kavro {

// What a tile gesture reaches of the lanes: the editor and its gate, the layout under the pointer,
// the drop hover a moved tile passes through, and a repaint of the lanes.
struct TileGestureContext {
    TimelineEditor& editor;
    const TimelineLaneLayout& layout;
    LaneDropHover& dropHover;
    std::function<void()> repaint;
};

// One drag that began with a left press on a clip tile. It previews on the lanes while the button
// is held and commits at most one edit, by the clip's id, when the button is released.
class TileGesture {
public:
    TileGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint)
        : context_(std::move(context)), pressed_(std::move(pressed)), pressPoint_(pressPoint) {}
    virtual ~TileGesture() = default;
    TileGesture(const TileGesture&) = delete;
    TileGesture& operator=(const TileGesture&) = delete;

    // The pointer moved with the button held. A gesture that turns into another returns it.
    virtual std::unique_ptr<TileGesture> dragTo(QPointF point) = 0;
    virtual void release(QPointF point, Qt::KeyboardModifiers modifiers) = 0;
    // How the pressed tile shows while the gesture runs; unchanged by default.
    virtual void shapeTile(ClipTileLook& look) const { (void)look; }
    // Whether the pressed tile leaves only a placeholder at its place.
    virtual bool leavesPlaceholder() const { return false; }

    const LaneTileHit& pressed() const { return pressed_; }

protected:
    TileGestureContext& context() { return context_; }
    const TileGestureContext& context() const { return context_; }
    TimelineEditor& editor() { return context_.editor; }
    QPointF pressPoint() const { return pressPoint_; }
    double pps() const { return context_.layout.pps(); }
    // The pressed tile's box in its lane's coordinates.
    TileBox laneBox() const { return clipTileBox(pressed_.clip, pps(), pressed_.row.height); }

private:
    TileGestureContext context_;
    LaneTileHit pressed_;
    QPointF pressPoint_;
};

}  // namespace kavro
