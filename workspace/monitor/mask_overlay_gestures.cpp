/*
 * Turns pointer gestures over a clip's box into mask edits. Pointer down records a start and a
 * pending point, pan updates reshape them, and the end of the pan or a tap commits them through
 * the editor.
 */
#include "workspace/monitor/mask_overlay_gestures.h"

#include "workspace/editor/mask_edit_actions.h"
#include "workspace/monitor/monitor_tools.h"

namespace kavro {
namespace {

MaskPosition normalised(QPointF local, QSizeF box) {
    return normalizedOverlayPosition(local.x(), local.y(), box.width(), box.height());
}

}  // namespace

// Starts with no tangents, so a plain tap yields a corner point.
void MaskOverlayGestures::onPointerDown(QPointF local, QSizeF box) {
    const MaskPosition at = normalised(local, box);
    dragStart_ = dragCurrent_ = at;
    pending_ = MaskPoint{at.x, at.y, 0, 0, 0, 0};
}

void MaskOverlayGestures::onPanUpdate(QPointF local, QSizeF box) {
    dragCurrent_ = normalised(local, box);
    if (pending_ && dragStart_) pending_ = draggedPenPoint(*dragStart_, *dragCurrent_);
}

void MaskOverlayGestures::onPanEnd() {
    if (editor_.studioTool() == StudioTool::maskPen) {
        if (pending_) addPenPoint(editor_, *pending_);
    } else {
        if (dragStart_ && dragCurrent_) applyDraggedMaskBox(editor_, *dragStart_, *dragCurrent_);
        // Box tools are used once and fall back to select; the pen stays active for the next
        // point.
        selectStudioTool(editor_, StudioTool::select);
    }
    clear();
}

void MaskOverlayGestures::onTapUp(QSizeF box) {
    // A finished pan has already cleared the pending point, so a tap-up after it adds no second
    // one.
    if (editor_.studioTool() != StudioTool::maskPen || !pending_) return;
    if (tapClosesPenOutline(editor_.penPoints(), *pending_, box.width(), box.height())) {
        exitPenTool(editor_);
    } else {
        addPenPoint(editor_, *pending_);
    }
    pending_.reset();
}

void MaskOverlayGestures::clear() {
    dragStart_.reset();
    dragCurrent_.reset();
    pending_.reset();
}

}  // namespace kavro
