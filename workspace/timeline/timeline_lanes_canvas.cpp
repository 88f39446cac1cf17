/*
 * Shows the lanes as a widget and routes mouse, tooltip and drag events to the layout, the
 * gestures and the editor. relayout() replaces layout_, which painting, hit tests, tooltips and
 * the cursor all read, so it has to run again when the document, the row heights or the scale
 * change. A left press on a tile creates gesture_, moves feed it and may swap it for another, and
 * the release takes it out and finishes it. Drags carried as MIME data go to dropHover_ instead,
 * and a drop ends there.
 */
#include "workspace/timeline/timeline_lanes_canvas.h"

#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "document/edit/clip_split_delete.h"
#include "workspace/timeline/fade_handle_gesture.h"
#include "workspace/timeline/fade_handles.h"
#include "workspace/timeline/tile_press_gesture.h"
#include "workspace/timeline/timeline_actions.h"
#include "workspace/timeline/timeline_drag_mime.h"
#include "workspace/timeline/timeline_geometry.h"

namespace kavro {
namespace {

constexpr double kPlayheadWidth = 2.0;

QRectF toRect(const TileBox& box) { return {box.left, box.top, box.width, box.height}; }

}  // namespace

TimelineLanesCanvas::TimelineLanesCanvas(TimelineEditor& editor, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      menus_(popupMenuPresenter(this)),
      dropHover_(editor, layout_, [this] { update(); }),
      dropAreas_(*this, editor.dropAreas()) {
    setAcceptDrops(true);
    // Without tracking, Qt sends moves only while a button is held, and updateCursor() would not
    // run on plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the background with this attribute, so the painting has to cover the
    // whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TimelineLanesCanvas::~TimelineLanesCanvas() = default;

TimelineLaneLayout TimelineLanesCanvas::layoutForEditor(double pps, double width) const {
    return TimelineLaneLayout(
        editor_.document(), [this](const std::string& key) { return editor_.trackHeightFor(key); }, pps,
        width);
}

// Compares freshly laid out rows with those on show. Scale and width play no part, so true does
// not mean that the tiles are still in the right place.
bool TimelineLanesCanvas::rowsCurrent() const {
    return layoutTimelineRows(editor_.document(), [this](const std::string& key) {
               return editor_.trackHeightFor(key);
           }).rows == layout_.rows().rows;
}

void TimelineLanesCanvas::relayout(double pps, double contentWidth) {
    // Rounded up so that a fraction of a pixel is not cut off; the layout gets the same width as
    // the widget, and the row strips fill it.
    const int width = static_cast<int>(std::ceil(contentWidth));
    layout_ = layoutForEditor(pps, width);
    setFixedSize(width, static_cast<int>(std::ceil(layout_.rows().totalHeight)));
    // The drop areas are registered from the new layout, so this follows its assignment. laidOut()
    // comes last, when size, layout and playhead position agree.
    dropAreas_.registerRows(layout_);
    playheadX_ = msToPx(editor_.playheadMs(), pps);
    update();
    emit laidOut();
}

QRect TimelineLanesCanvas::playheadStrip(double x) const {
    // The strip starts 1 px left of x, is 4 px wide and is rounded outwards: x = 100.4 covers 99.4
    // to 103.4 and repaints 99 to 104.
    return QRectF(x - 1, 0, kPlayheadWidth + 2, height()).toAlignedRect();
}

void TimelineLanesCanvas::followPlayhead() {
    const double x = msToPx(editor_.playheadMs(), layout_.pps());
    if (x == playheadX_) return;
    // The old strip is marked before playheadX_ is overwritten, or the old line would stay on
    // screen. Only the two strips are repainted, not all lanes.
    update(playheadStrip(playheadX_));
    playheadX_ = x;
    update(playheadStrip(playheadX_));
}

std::optional<QRectF> TimelineLanesCanvas::trackLaneRect(const std::string& trackId) const {
    const std::optional<TileBox> box = layout_.trackLaneBox(trackId);
    return box ? std::optional<QRectF>(toRect(*box)) : std::nullopt;
}

std::optional<QRectF> TimelineLanesCanvas::tileRect(const std::string& clipId) const {
    const std::optional<TileBox> box = layout_.tileBox(clipId);
    return box ? std::optional<QRectF>(toRect(*box)) : std::nullopt;
}

void TimelineLanesCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const TimelineLanesScene scene{editor_,     layout_,    dropHover_,      gesture_.get(),
                                   razorHover_, playheadX_, double(height())};
    // Only the exposed rectangle is handed on, which keeps the narrow updates of followPlayhead()
    // cheap.
    TimelineLanesPainter(painter, scene).paint(event->rect());
}

// Gives the tooltip for a point, empty when there is nothing to say. Fade handles are tested
// before the transition badge, so they win where both lie under the point.
QString TimelineLanesCanvas::hoverTextAt(QPointF point) const {
    const std::optional<LaneTileHit> hit = layout_.tileAt(point.x(), point.y());
    if (!hit || hit->linked) return {};
    const TilePart part = layout_.tilePartAt(*hit, point.x(), point.y(), editable(hit->row));
    if (part == TilePart::fadeIn || part == TilePart::fadeOut) {
        const bool in = part == TilePart::fadeIn;
        return QString::fromStdString(fadeHandleLabel(in, in ? hit->fadeInShownMs : hit->fadeOutShownMs)) +
               QStringLiteral(" — glisser pour régler, double-clic pour supprimer");
    }
    // The badge takes the bottom left 16 by 16 px of the tile: on a tile 60 px high it begins 44
    // px below the top.
    const bool onBadge = point.x() - hit->box.left < 16 && point.y() - hit->box.top >= hit->box.height - 16;
    if (onBadge && hit->clip.transition.kind != "none")
        return QString::fromStdString(transitionBadgeText(hit->clip));
    return {};
}

bool TimelineLanesCanvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = hoverTextAt(help->pos());
    if (text.isEmpty()) {
        // Takes away a tooltip still showing from a place the pointer has left.
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void TimelineLanesCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    const std::optional<LaneTileHit> hit = layout_.tileAt(point.x(), point.y());
    if (!hit) {
        // The row is copied because the pointer leads into layout_, which is replaced if handling
        // the press causes a relayout.
        if (const TimelineRow* row = rowAt(layout_.rows(), point.y()); row && isTrackLane(*row))
            pressEmptyLane(TimelineRow(*row), event);
        return;
    }
    if (event->button() == Qt::RightButton)
        return openClipMenu(hit->clip, hit->linked, event->globalPosition().toPoint());
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // The gesture gets the hit found at the press, which holds its own copies of row and clip.
    gesture_ =
        pressTileGesture(TileGestureContext{editor_, layout_, dropHover_, [this] { update(); }}, *hit, point);
}

void TimelineLanesCanvas::pressEmptyLane(const TimelineRow& row, QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        selectTimelineGap(editor_, row.track->id, pxToMs(event->position().x(), layout_.pps()));
    } else if (event->button() == Qt::RightButton) {
        openGapMenu(row, event->position().x(), event->globalPosition().toPoint());
    }
}

void TimelineLanesCanvas::mouseMoveEvent(QMouseEvent* event) {
    // The button state is checked as well as the gesture, so a move without the left button does
    // not go on dragging.
    if (!gesture_ || !(event->buttons() & Qt::LeftButton)) return updateCursor(event->position());
    // A returned gesture takes over from the current one, for instance once a press has become a
    // drag; null keeps the current one.
    if (std::unique_ptr<TileGesture> next = gesture_->dragTo(event->position())) gesture_ = std::move(next);
}

void TimelineLanesCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!gesture_ || event->button() != Qt::LeftButton) return;
    // Out of the member first: the edit it commits lays the lanes out again.
    const std::unique_ptr<TileGesture> finished = std::move(gesture_);
    finished->release(event->position(), event->modifiers());
    update();
}

// Double-clicking a fade handle sets its length to 0. Linked sound tiles, locked tracks and a
// blocked editor are ruled out first, which is why the part is looked up as editable.
void TimelineLanesCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    const std::optional<LaneTileHit> hit = layout_.tileAt(point.x(), point.y());
    if (!hit || hit->linked || !editable(hit->row)) return;
    const TilePart part = layout_.tilePartAt(*hit, point.x(), point.y(), true);
    if (part != TilePart::fadeIn && part != TilePart::fadeOut) return;
    // Qt sends another release after the double-click; with no gesture left, mouseReleaseEvent()
    // then commits nothing.
    gesture_.reset();
    editor_.applyEditCommand(fadeHandleEdit(editor_, hit->clip.id, part == TilePart::fadeIn, 0));
}

void TimelineLanesCanvas::leaveEvent(QEvent*) {
    if (!razorHover_) return;
    razorHover_.reset();
    update();
}

// Updates the razor line and the cursor shape for a hovered point. The razor position is stored
// relative to the tile's left edge, and a repaint is asked for only when it changes.
void TimelineLanesCanvas::updateCursor(QPointF point) {
    const std::optional<LaneTileHit> hit = layout_.tileAt(point.x(), point.y());
    std::optional<RazorHover> razor;
    if (hit && !hit->linked && editor_.timelineTool() == TimelineTool::razor)
        razor = RazorHover{hit->clip.id, point.x() - hit->box.left};
    if (razor != razorHover_) {
        razorHover_ = razor;
        update();
    }
    if (!hit || hit->linked) return setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const bool canEdit = editable(hit->row);
    // Handles come before the tool: their resize cursor shows even while the razor is chosen.
    if (layout_.tilePartAt(*hit, point.x(), point.y(), canEdit) != TilePart::body) {
        setCursor(Qt::SizeHorCursor);
    } else if (razor) {
        setCursor(Qt::CrossCursor);
    } else {
        setCursor(canEdit && editor_.timelineTool() == TimelineTool::select ? Qt::OpenHandCursor
                                                                            : Qt::PointingHandCursor);
    }
}

void TimelineLanesCanvas::openClipMenu(const TimelineClip& clip, bool linked, QPoint globalPos) {
    // The clip belongs to the caller's own hit, not to layout_, so it stays valid if selecting it
    // or the open menu leads to a relayout.
    editor_.selectClip(clip.id);
    setFocus(Qt::MouseFocusReason);
    const std::vector<TimelineMenuEntry> entries =
        clipMenuEntries(clip, editor_.isEditingAllowed(), linked, editor_.copiedEffects().has_value());
    const std::optional<std::string> chosen = menus_(entries, globalPos);
    if (!chosen) return;
    // The clip as it stands now: the menu waited while the document may have changed.
    if (const TimelineClip* current = findById(editor_.document().clips(), clip.id))
        runClipMenuChoice(editor_, TimelineClip(*current), *chosen, linked);
}

void TimelineLanesCanvas::openGapMenu(const TimelineRow& row, double x, QPoint globalPos) {
    const std::string trackId = row.track->id;
    // Success means that a gap is selected, which the dereference on the next line relies on.
    if (!selectTimelineGap(editor_, trackId, pxToMs(x, layout_.pps()))) return;
    // Held by value, so the edit closes the gap the menu was opened for even if the selection
    // changes meanwhile.
    const TimelineGap gap = *editor_.selectedGap();
    const bool locked = trackById(editor_.document(), trackId).locked;
    const std::optional<std::string> chosen =
        menus_(gapMenuEntries(gap, editor_.isEditingAllowed(), locked), globalPos);
    // A menu closed without a choice gives an empty optional, which equals neither string, so
    // nothing happens.
    if (chosen == "one") {
        // Only a gap that was really closed leaves the selection.
        if (editor_.applyEditCommand([gap](const auto& current) { return deleteTimelineGap(current, gap); }))
            editor_.setSelectedGap(std::nullopt);
    } else if (chosen == "all") {
        closeAllGapsInEditor(editor_);
    }
}

// Only the format is looked at here; the item itself is read and checked on each move and on the
// drop.
void TimelineLanesCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kTimelineDragItemMime) ||
        event->mimeData()->hasFormat(kTransitionPresetMime))
        event->acceptProposedAction();
}

void TimelineLanesCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (const std::optional<TimelineDragItem> item = dragItemFromMime(*event->mimeData())) {
        dropHover_.dragMoveAt(*item, event->position());
        // Asked after the hover has seen the new position, so the answer belongs to this point and
        // not to the previous one.
        event->setAccepted(dropHover_.acceptsDrag());
    } else if (event->mimeData()->hasFormat(kTransitionPresetMime)) {
        dropHover_.presetDragMoveAt(event->position());
        event->setAccepted(dropHover_.acceptsPreset());
    }
}

void TimelineLanesCanvas::dragLeaveEvent(QDragLeaveEvent*) {
    // A leave event carries no MIME data to tell which kind of drag it was, so both hover states
    // are cleared.
    dropHover_.presetLeave();
    dropHover_.dragLeave();
}

void TimelineLanesCanvas::dropEvent(QDropEvent* event) {
    if (const std::optional<TimelineDragItem> item = dragItemFromMime(*event->mimeData())) {
        dropHover_.dropAt(*item, event->position());
        event->acceptProposedAction();
    } else if (event->mimeData()->hasFormat(kTransitionPresetMime)) {
        // A preset travels as plain UTF-8 text, not as JSON like a drag item.
        dropHover_.presetDropAt(
            QString::fromUtf8(event->mimeData()->data(kTransitionPresetMime)).toStdString(),
            event->position());
        event->acceptProposedAction();
    }
}

}  // namespace kavro
