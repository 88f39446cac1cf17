#include "workspace/monitor/mask_overlay_gestures.h"

#include <algorithm>
#include <cmath>

namespace kavro {
namespace {

constexpr double kCloseDistancePx = 12.0;
constexpr double kMinBoxSide = 0.005;

QPointF normalised(QPointF local, QSizeF box) {
    return {std::clamp(local.x() / box.width(), 0.0, 1.0), std::clamp(local.y() / box.height(), 0.0, 1.0)};
}

}  // namespace

const char* maskKindOfTool(StudioTool tool) {
    if (tool == StudioTool::maskEllipse) return "ellipse";
    if (tool == StudioTool::maskRounded) return "rounded";
    return "rectangle";
}

void MaskOverlayGestures::onPointerDown(QPointF local, QSizeF box) {
    const QPointF at = normalised(local, box);
    dragStart_ = dragCurrent_ = at;
    pending_ = MaskPoint{at.x(), at.y(), 0, 0, 0, 0};
}

void MaskOverlayGestures::onPanUpdate(QPointF local, QSizeF box) {
    dragCurrent_ = normalised(local, box);
    if (!pending_ || !dragStart_) return;
    const double outX = std::clamp(dragCurrent_->x() - dragStart_->x(), -1.0, 1.0);
    const double outY = std::clamp(dragCurrent_->y() - dragStart_->y(), -1.0, 1.0);
    pending_ = MaskPoint{dragStart_->x(), dragStart_->y(), -outX, -outY, outX, outY};
}

void MaskOverlayGestures::onPanEnd() {
    if (editor_.studioTool() == StudioTool::maskPen) {
        if (pending_) addPenPoint(editor_, *pending_);
    } else {
        applyDraggedMaskBox();
        selectStudioTool(editor_, StudioTool::select);
    }
    clear();
}

void MaskOverlayGestures::onTapUp(QSizeF box) {
    if (editor_.studioTool() != StudioTool::maskPen || !pending_) return;
    const auto& points = editor_.penPoints();
    const bool nearFirst =
        points.size() >= 3 && std::hypot((pending_->x - points.front().x) * box.width(),
                                         (pending_->y - points.front().y) * box.height()) < kCloseDistancePx;
    if (nearFirst) {
        exitPenTool(editor_);
    } else {
        addPenPoint(editor_, *pending_);
    }
    pending_.reset();
}

void MaskOverlayGestures::applyDraggedMaskBox() {
    const auto clip = editor_.selectedClip();
    if (!clip || !dragStart_ || !dragCurrent_) return;
    const double left = std::min(dragStart_->x(), dragCurrent_->x());
    const double right = std::max(dragStart_->x(), dragCurrent_->x());
    const double top = std::min(dragStart_->y(), dragCurrent_->y());
    const double bottom = std::max(dragStart_->y(), dragCurrent_->y());
    if (right - left < kMinBoxSide || bottom - top < kMinBoxSide) return;
    ClipMask mask;
    mask.kind = maskKindOfTool(editor_.studioTool());
    mask.left = left;
    mask.top = top;
    mask.right = right;
    mask.bottom = bottom;
    editor_.applyThroughEditor(copyClipWith(*clip, {.mask = mask}));
}

void MaskOverlayGestures::clear() {
    dragStart_.reset();
    dragCurrent_.reset();
    pending_.reset();
}

}  // namespace kavro
