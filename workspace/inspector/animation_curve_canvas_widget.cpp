/*
 * Draws one channel's curve and turns mouse gestures into reports, leaving the document to the
 * receiver. A press remembers the point it hit, moves only update an offset, and painting applies
 * that offset to a temporary copy of the animation. The release ends the drag and sends at most
 * one report, either a move or a selection.
 */
#include "workspace/inspector/animation_curve_canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "document/edit/clip_keyframes.h"
#include "workspace/inspector/animation_curve_mapping.h"
#include "workspace/painters/keyframes/keyframe_graph_painter.h"

namespace kavro {

AnimationCurveCanvasWidget::AnimationCurveCanvasWidget(Reports reports, QWidget* parent)
    : QWidget(parent), reports_(std::move(reports)) {
    setObjectName("animationCurveCanvas");
    setMinimumHeight(120);
}

void AnimationCurveCanvasWidget::show(const TimelineClip& clip, std::string channel,
                                      std::optional<std::int64_t> selectedMs, bool editable) {
    clip_ = clip;
    channel_ = std::move(channel);
    selectedMs_ = selectedMs;
    editable_ = editable;
    update();
}

std::optional<Keyframe> AnimationCurveCanvasWidget::draggedTo() const {
    if (!dragged_ || !clip_) return std::nullopt;
    const AnimationCurveCanvas canvas{*clip_, channel_, size()};
    // Adding the offset to the point's own position, instead of using the pointer's, keeps the
    // point from jumping when it is grabbed off centre.
    const QPointF at = canvas.curveCanvasPosition(*dragged_) + offset_;
    return canvas.curvePointFromCanvas(at.x(), at.y(), dragged_->ease);
}

void AnimationCurveCanvasWidget::paintEvent(QPaintEvent*) {
    if (!clip_) return;
    QPainter painter(this);
    ClipAnimation shown = clip_->animation;
    std::optional<std::int64_t> highlighted = selectedMs_;
    if (const std::optional<Keyframe> moved = draggedTo()) {
        // The original is removed first, otherwise the preview would show the point at both its
        // old and its new time.
        shown = setKeyframe(removeKeyframe(shown, channel_, dragged_->ms), channel_, *moved);
        highlighted = moved->ms;
    }
    KeyframeGraphPainter(*clip_, channel_, shown, highlighted).paint(painter, size());
}

void AnimationCurveCanvasWidget::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position();
    offset_ = {};
    // Without editing rights no drag starts, but the release still tests for a hit, so points can
    // be selected in a read-only view.
    dragged_ = clip_ && editable_ ? AnimationCurveCanvas{*clip_, channel_, size()}.curveHitTest(pressedAt_)
                                  : std::nullopt;
}

void AnimationCurveCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragged_) return;
    offset_ = event->position() - pressedAt_;
    update();
}

void AnimationCurveCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!clip_) return;
    // Must be read before the next two lines, which clear the drag and the offset it is computed
    // from.
    const std::optional<Keyframe> moved = draggedTo();
    const std::optional<Keyframe> origin = std::exchange(dragged_, std::nullopt);
    offset_ = {};
    update();
    // A shift of 2 px or less, such as 1 across and 1 down, counts as a click and falls through to
    // selection.
    if (origin && moved && (event->position() - pressedAt_).manhattanLength() > 2) {
        reports_.move(origin->ms,
                      {curveDragMs(*clip_, channel_, origin->ms, moved->ms), moved->value, moved->ease});
        return;
    }
    if (const auto hit = AnimationCurveCanvas{*clip_, channel_, size()}.curveHitTest(event->position()))
        reports_.select(hit->ms);
}

void AnimationCurveCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!clip_ || !editable_) return;
    reports_.add(AnimationCurveCanvas{*clip_, channel_, size()}.curvePointFromCanvas(event->position().x(),
                                                                                     event->position().y()));
}

}  // namespace kavro
