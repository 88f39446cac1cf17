#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

#include "document/clip_mask.h"
#include "document/edit/mask_drawing.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

// The pointer gestures of the mask tools over a clip's box: a drag draws a rectangle, rounded box
// or ellipse; with the pen, each tap or drag places a point (a drag pulls out its tangents) and a
// tap near the first point, once three exist, closes the outline. Positions are the pointer's in the
// box's own pixels.
class MaskOverlayGestures {
public:
    explicit MaskOverlayGestures(EditorController& editor) : editor_(editor) {}

    const std::optional<MaskPosition>& dragStart() const { return dragStart_; }
    const std::optional<MaskPosition>& dragCurrent() const { return dragCurrent_; }
    const std::optional<MaskPoint>& pendingPoint() const { return pending_; }

    void onPointerDown(QPointF local, QSizeF box);
    void onPanStart(QPointF local, QSizeF box) { onPointerDown(local, box); }
    void onPanUpdate(QPointF local, QSizeF box);
    void onPanEnd();
    void onTapUp(QSizeF box);

private:
    void clear();

    EditorController& editor_;
    std::optional<MaskPosition> dragStart_;
    std::optional<MaskPosition> dragCurrent_;
    std::optional<MaskPoint> pending_;
};

}  // namespace kavro
