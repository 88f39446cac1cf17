/*
 * Paints the composition with the selection's overlays and turns mouse drags into edits. A press
 * picks the kind of drag, moves change pending values, and the release commits them as one edit
 * and clears them; mask tool drags are passed to maskGestures_ instead. Positions go from widget
 * to frame by subtracting the canvas corner, then to the clip's box through the inverse of
 * clipBoxTransform, and mask coordinates are fractions of that box. Painting and hit testing share
 * placementOf, so both follow a drag in progress.
 */
#include "workspace/monitor/monitor_viewport.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "platform/theme/theme_colours.h"
#include "workspace/monitor/mask_vertex_drag.h"
#include "workspace/monitor/monitor_tools.h"
#include "workspace/painters/monitor/mask_painters.h"

namespace kavro {
namespace {

// Half a handle's side in box units. paintVertexHandles draws squares of 14, twice this value, so
// the two must change together for the hit area to match the drawing.
constexpr double kHandleHalf = 7.0;

bool insideBox(QPointF local, QSizeF box) {
    return local.x() >= 0 && local.y() >= 0 && local.x() <= box.width() && local.y() <= box.height();
}

// The handle under a point of the box, the last drawn (topmost) first.
std::optional<std::size_t> vertexHandleAt(const ClipMask& mask, QPointF local, QSizeF box) {
    const auto vertices = maskVertices(mask);
    // Testing i before lowering it lets the unsigned index reach 0 and stop there, and an empty
    // list never enters the loop.
    for (std::size_t i = vertices.size(); i-- > 0;) {
        // A vertex at x 0.5 in a box 400 wide has its centre at 200 and is hit from 193 to 207.
        const QPointF centre(vertices[i].x() * box.width(), vertices[i].y() * box.height());
        if (std::abs(local.x() - centre.x()) <= kHandleHalf &&
            std::abs(local.y() - centre.y()) <= kHandleHalf)
            return i;
    }
    return std::nullopt;
}

// Tests the rectangle around the vertices, not the outline, so a point in a notch of a pen mask
// counts as inside.
bool insideVertexBounds(const ClipMask& mask, QPointF normalised) {
    const auto vertices = maskVertices(mask);
    // Without vertices minmax_element would return end iterators, which must not be dereferenced
    // below.
    if (vertices.empty()) return false;
    const auto [minX, maxX] = std::minmax_element(vertices.begin(), vertices.end(),
                                                  [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(vertices.begin(), vertices.end(),
                                                  [](QPointF a, QPointF b) { return a.y() < b.y(); });
    return normalised.x() >= minX->x() && normalised.x() <= maxX->x() && normalised.y() >= minY->y() &&
           normalised.y() <= maxY->y();
}

}  // namespace

MonitorViewport::MonitorViewport(EditorController& editor, MonitorPictureSource pictures, QWidget* parent)
    : QWidget(parent), editor_(editor), pictures_(std::move(pictures)), maskGestures_(editor) {
    const auto redraw = [this] { update(); };
    onEditorChange(editor_, this, redraw);
    connect(&editor_.preview(), &PreviewController::changed, this, redraw);
    connect(&editor_.preview(), &PreviewController::positionChanged, this, redraw);
}

// Computed from the current size and zoom on each call, so there is no stored layout to renew
// after a resize.
MonitorViewportLayout MonitorViewport::layout() const {
    return layoutMonitorViewport(QSizeF(size()), editor_.monitorZoom());
}

QSizeF MonitorViewport::frameSize() const { return layout().canvas.size(); }

// With the canvas at (100, 40), the widget point (130, 60) becomes the frame point (30, 20).
QPointF MonitorViewport::framePoint(QPointF widgetPoint) const {
    return widgetPoint - layout().canvas.topLeft();
}

// The pending values cover the evaluated placement for the dragged layer alone; other clips keep
// their placement at the playhead.
ClipFrameState MonitorViewport::placementOf(const TimelineClip& clip) const {
    const ClipFrameState evaluated = clipTransformAt(document(), clip, static_cast<double>(playheadMs()));
    return drag_ == Drag::layer && dragClipId_ == clip.id ? pendingTransform_.over(evaluated) : evaluated;
}

// Empty also when a clip is selected but is not among the layers at the playhead, so nothing is
// outlined or grabbed for it then.
std::optional<TimelineClip> MonitorViewport::selectedLayer() const {
    const auto selected = editor_.selectedClip();
    if (!selected) return std::nullopt;
    for (const TimelineClip& clip : monitorLayerClips(document(), playheadMs()))
        if (clip.id == selected->id) return clip;
    return std::nullopt;
}

bool MonitorViewport::maskToolActiveOn(const TimelineClip& clip) const {
    const auto selected = editor_.selectedClip();
    return selected && selected->id == clip.id && isMaskTool(editor_.studioTool());
}

// The handles stay away while pen points are being drawn. They are tested first on a press, so
// they would otherwise take clicks meant for new points.
bool MonitorViewport::vertexOverlayShownOn(const TimelineClip& clip) const {
    const StudioTool tool = editor_.studioTool();
    return editor_.isEditingAllowed() && clip.mask.kind != "none" && editor_.penPoints().empty() &&
           (tool == StudioTool::select || tool == StudioTool::maskPen);
}

// Uses the same transform and hit test as a press, so the hint appears where a handle can be
// grabbed.
QString MonitorViewport::hoverTextAt(QPointF widgetPoint) const {
    const auto selected = selectedLayer();
    if (!selected || !vertexOverlayShownOn(*selected)) return {};
    const ClipFrameState placement = placementOf(*selected);
    const QSizeF box = clipBoxSize(placement, frameSize());
    const QPointF local = clipBoxTransform(placement, frameSize()).inverted().map(framePoint(widgetPoint));
    return vertexHandleAt(selected->mask, local, box) ? QStringLiteral("Déplacer le point du masque")
                                                      : QString();
}

bool MonitorViewport::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = hoverTextAt(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    // Tooltip events end here, with or without text, and do not reach the base class.
    return true;
}

void MonitorViewport::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const MonitorViewportLayout view = layout();
    painter.fillRect(rect(), palette().window());
    painter.fillRect(view.canvas, Qt::black);
    // The clip is set before the translation because view.canvas is in widget coordinates; after
    // it, the rectangle would be shifted twice.
    painter.setClipRect(view.canvas);
    painter.translate(view.canvas.topLeft());
    MonitorCompositionPainter composition;
    composition.document = &document();
    composition.playheadMs = playheadMs();
    composition.pictures = pictures_;
    composition.gradedPictures = &gradedPictures_;
    if (drag_ == Drag::layer) composition.pendingPlacements[dragClipId_] = placementOf(*selectedLayer());
    // dragClipId_ is the right key here because startOnSelected sets it before it fills
    // pendingMask_.
    if (pendingMask_) composition.pendingMasks[dragClipId_] = *pendingMask_;
    composition.paint(painter, view.canvas.size());
    if (const auto selected = selectedLayer()) paintSelection(painter, *selected);
}

void MonitorViewport::paintSelection(QPainter& painter, const TimelineClip& layerClip) const {
    // Works on a copy that takes the pending mask, so the outline and handles follow the mouse
    // before the document changes.
    TimelineClip clip = layerClip;
    if (pendingMask_) clip.mask = *pendingMask_;
    const ClipFrameState placement = placementOf(clip);
    const QSizeF box = clipBoxSize(placement, frameSize());
    painter.save();
    // The true argument combines this transform with the translation to the canvas; replacing it
    // would draw from the widget's corner.
    painter.setTransform(clipBoxTransform(placement, frameSize()), true);
    painter.setClipRect(QRectF(QPointF(0, 0), box), Qt::IntersectClip);
    if (editor_.studioTool() != StudioTool::select) {
        QColor outline = kAccentColour;
        outline.setAlphaF(0.7f);
        painter.setPen(QPen(outline, 1.0));
        // The half unit inset keeps the whole line inside the clip: in a box 100 wide it runs from
        // 0.5 to 99.5, and a pen of width 1 covers 0 to 100.
        painter.drawRect(QRectF(QPointF(0.5, 0.5), box - QSizeF(1, 1)));
    }
    if (maskToolActiveOn(clip)) {
        MaskOverlayPainter overlay;
        overlay.mask = clip.mask;
        overlay.penPoints = editor_.penPoints();
        // The point still being placed joins the overlay's own copy of the list, leaving the
        // editor's points alone.
        if (maskGestures_.pendingPoint()) overlay.penPoints.push_back(*maskGestures_.pendingPoint());
        const auto asPoint = [](const std::optional<MaskPosition>& p) {
            return p ? std::optional<QPointF>(QPointF(p->x, p->y)) : std::nullopt;
        };
        overlay.dragStart = asPoint(maskGestures_.dragStart());
        overlay.dragCurrent = asPoint(maskGestures_.dragCurrent());
        overlay.paint(painter, box);
    }
    // Drawn after the tool overlay so that the handles lie on top, in line with startOnSelected,
    // which tests them first.
    if (vertexOverlayShownOn(clip)) {
        MaskOutlinePainter{clip.mask}.paint(painter, box);
        paintVertexHandles(painter, clip.mask, box);
    }
    painter.restore();
}

void MonitorViewport::paintVertexHandles(QPainter& painter, const ClipMask& mask, QSizeF box) const {
    painter.setPen(QPen(kAlertColour, 1.0));
    painter.setBrush(Qt::white);
    for (const QPointF& vertex : maskVertices(mask)) {
        const QPointF centre(vertex.x() * box.width(), vertex.y() * box.height());
        painter.drawRect(QRectF(centre - QPointF(kHandleHalf, kHandleHalf), QSizeF(14, 14)));
    }
}

// The selected layer gets the first try, even when another layer covers it. If it declines, the
// layers are searched from last to first, and the selected one can still be found there and
// dragged as a layer.
void MonitorViewport::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF point = framePoint(event->position());
    pressFramePoint_ = lastFramePoint_ = point;
    moved_ = false;
    drag_ = Drag::none;
    if (const auto selected = selectedLayer(); selected && startOnSelected(*selected, point)) return;
    const auto layers = monitorLayerClips(document(), playheadMs());
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!clipBoxContains(placementOf(*layer), frameSize(), point)) continue;
        setFocus(Qt::MouseFocusReason);
        editor_.selectClip(layer->id);
        // A click selects a layer even when editing is not allowed; only the drag needs
        // permission. With a mask tool active on the clip the layer must stay put.
        if (editor_.isEditingAllowed() && !maskToolActiveOn(*layer)) startLayerDrag(*layer, point);
        update();
        return;
    }
}

// Returns true when the press is used up. False sends it on to the search through the layers,
// which covers both a point outside the box and one that hits no part of the mask.
bool MonitorViewport::startOnSelected(const TimelineClip& selected, QPointF point) {
    const ClipFrameState placement = placementOf(selected);
    const QSizeF box = clipBoxSize(placement, frameSize());
    const QPointF local = clipBoxTransform(placement, frameSize()).inverted().map(point);
    if (!insideBox(local, box)) return false;
    dragClipId_ = selected.id;
    // Top down: the vertex handles, the mask tool's drawing area, the whole mask's move area.
    const bool handlesShown = vertexOverlayShownOn(selected);
    if (const auto vertex = handlesShown ? vertexHandleAt(selected.mask, local, box) : std::nullopt) {
        drag_ = Drag::vertex;
        dragVertex_ = *vertex;
        // Moves build on this copy step by step, so the clip's own mask stays unchanged until
        // release.
        pendingMask_ = selected.mask;
        return true;
    }
    if (maskToolActiveOn(selected) && editor_.isEditingAllowed()) {
        drag_ = Drag::maskTool;
        maskGestures_.onPointerDown(local, box);
        return true;
    }
    if (!handlesShown || editor_.studioTool() != StudioTool::select ||
        !insideVertexBounds(selected.mask, QPointF(local.x() / box.width(), local.y() / box.height())))
        return false;
    setFocus(Qt::MouseFocusReason);
    editor_.selectClip(selected.id);
    drag_ = Drag::wholeMask;
    pendingMask_ = selected.mask;
    return true;
}

// dragPlacement_ holds the placement without pending values, because those are laid over it on
// each move; including them would count them twice.
void MonitorViewport::startLayerDrag(const TimelineClip& clip, QPointF point) {
    drag_ = Drag::layer;
    dragClipId_ = clip.id;
    pendingTransform_.clear();
    lastFramePoint_ = point;
    dragPlacement_ = clipTransformAt(document(), clip, static_cast<double>(playheadMs()));
}

// Maps both ends through the same inverse and subtracts, which gives the movement along the box's
// own axes, so a drag on a rotated clip is measured in its turned directions.
QPointF MonitorViewport::boxDelta(QPointF point) const {
    const QTransform toBox = clipBoxTransform(pendingTransform_.over(dragPlacement_), frameSize()).inverted();
    return toBox.map(point) - toBox.map(lastFramePoint_);
}

void MonitorViewport::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::none || !(event->buttons() & Qt::LeftButton)) return;
    const QPointF point = framePoint(event->position());
    const auto selected = selectedLayer();
    if (!selected || selected->id != dragClipId_) return;  // another clip was selected meanwhile
    const ClipFrameState placement = placementOf(*selected);
    const QSizeF box = clipBoxSize(placement, frameSize());
    const QTransform toBox = clipBoxTransform(placement, frameSize()).inverted();
    // A layer drag measures against the placement stored at the press, so a playhead that moves
    // meanwhile does not shift its base. Mask drags use the current placement.
    const QPointF delta =
        drag_ == Drag::layer ? boxDelta(point) : toBox.map(point) - toBox.map(lastFramePoint_);
    switch (drag_) {
        case Drag::layer:
            if (editor_.isEditingAllowed())
                applyLayerPanUpdate(pendingTransform_, editor_.studioTool(), dragPlacement_, delta.x(),
                                    delta.y(), frameSize());
            break;
        case Drag::vertex:
            // Box units become fractions here: 20 across a box 400 wide moves the vertex by 0.05.
            pendingMask_ = maskWithVertexMoved(*pendingMask_, dragVertex_, delta.x() / box.width(),
                                               delta.y() / box.height());
            break;
        case Drag::wholeMask:
            pendingMask_ = maskMovedWhole(*pendingMask_, delta.x() / box.width(), delta.y() / box.height());
            break;
        case Drag::maskTool:
            // moved_ is still false on the first move, so the pan starts once, and from the press
            // point; starting at the current point would lose the distance already covered.
            if (!moved_) maskGestures_.onPanStart(toBox.map(pressFramePoint_), box);
            maskGestures_.onPanUpdate(toBox.map(point), box);
            break;
        case Drag::none:
            break;
    }
    // Set last, as the mask tool branch above reads it. On release it tells a drag from a tap.
    moved_ = true;
    lastFramePoint_ = point;
    update();
}

void MonitorViewport::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The finish functions read the pending values, so the reset below has to come after them.
    const Drag finished = drag_;
    if (finished == Drag::layer) finishLayerDrag();
    if (finished == Drag::vertex || finished == Drag::wholeMask) finishMaskDrag();
    if (finished == Drag::maskTool) {
        const auto selected = selectedLayer();
        // The layer may have gone by now, for instance when the playhead left the clip; a 1 by 1
        // box then stands in so the gesture can still end.
        const QSizeF box = selected ? clipBoxSize(placementOf(*selected), frameSize()) : QSizeF(1, 1);
        if (moved_) {
            maskGestures_.onPanEnd();
        } else {
            maskGestures_.onTapUp(box);
        }
    }
    drag_ = Drag::none;
    pendingTransform_.clear();
    pendingMask_.reset();
    update();
}

void MonitorViewport::finishLayerDrag() {
    const auto clip = editor_.selectedClip();
    // Nothing is written when no value changed, or when another clip was selected during the drag,
    // as the values belong to dragClipId_.
    if (pendingTransform_.empty() || !clip || clip->id != dragClipId_) return;
    // One edit for the whole drag; the gate shows a refusal (a locked track, too many keyframes).
    editor_.applyEditCommand([clip = *clip, playhead = playheadMs(),
                              values = pendingTransform_.values()](const TimelineDocument& current) {
        return requireUnlockedClipTrack(current, clipWithLayerTransform(clip, playhead, values));
    });
}

void MonitorViewport::finishMaskDrag() {
    const auto clip = editor_.selectedClip();
    // A mask brought back to exactly where it began compares equal and makes no edit, just like a
    // press without a move.
    if (!moved_ || !pendingMask_ || !clip || clip->id != dragClipId_ || clip->mask == *pendingMask_) return;
    editor_.applyThroughEditor(copyClipWith(*clip, {.mask = *pendingMask_}));
}

void MonitorViewport::wheelEvent(QWheelEvent* event) {
    // Accepting the event keeps a parent widget from scrolling as well.
    event->accept();
    // Qt counts a turn away from the user (wheel up) as positive; the zoom rule counts scrolling down.
    editor_.updateEditorView(zoomAfterWheel(layout().scale, -event->angleDelta().y()));
    update();
}

}  // namespace kavro
