#pragma once

#include <optional>

#include <QPointF>
#include <QSizeF>

#include "document/clip_mask.h"
#include "workspace/monitor/monitor_editor.h"

namespace kavro {

// The pointer gestures of the mask tools over a clip's box: a drag draws a rectangle, rounded box
// or ellipse; with the pen, each tap or drag places a point (a drag pulls out its tangents) and a
// tap near the first point, once three exist, closes the outline. Positions are the pointer's in the
// box, normalised to its size and clamped to 0..1.
class MaskOverlayGestures {
public:
    explicit MaskOverlayGestures(MonitorEditor& editor) : editor_(editor) {}

    const std::optional<QPointF>& dragStart() const { return dragStart_; }
    const std::optional<QPointF>& dragCurrent() const { return dragCurrent_; }
    const std::optional<MaskPoint>& pendingPoint() const { return pending_; }

    void onPointerDown(QPointF local, QSizeF box);
    void onPanStart(QPointF local, QSizeF box) { onPointerDown(local, box); }
    void onPanUpdate(QPointF local, QSizeF box);
    void onPanEnd();
    void onTapUp(QSizeF box);

private:
    void applyDraggedMaskBox();
    void clear();

    MonitorEditor& editor_;
    std::optional<QPointF> dragStart_;
    std::optional<QPointF> dragCurrent_;
    std::optional<MaskPoint> pending_;
};

// The mask the box tool in use makes of a dragged box: ellipse, rounded or rectangle.
const char* maskKindOfTool(StudioTool tool);

}  // namespace kavro
