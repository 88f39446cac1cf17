/*
 * Puts the toolbar and the ruler above the track headers and the lanes, and keeps all four at one
 * scale and scroll position. The zoom and the metrics derived from it live here: a change of
 * document, width or zoom goes through `relayout`, which hands the new scale on. The lanes' scroll
 * bars lead, and the headers and the ruler follow them. Wheel events are caught at both viewports
 * and become a zoom, a sideways scroll or an ordinary vertical scroll.
 */
#include "workspace/timeline/timeline_panel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "workspace/timeline/timeline_lanes_canvas.h"
#include "workspace/timeline/timeline_ruler.h"
#include "workspace/timeline/timeline_toolbar.h"
#include "workspace/timeline/track_headers.h"

namespace kavro {

namespace {

QScrollArea* bareScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content keeps the size it sets for itself, so it can grow wider than the viewport and be
    // scrolled.
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

}  // namespace

TimelinePanel::TimelinePanel(TimelineEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new TimelineToolbar(
        editor, {[this] { zoomTimelineOut(); }, [this] { zoomTimelineIn(); }, [this] { fitTimelineZoom(); }},
        this);
    ruler_ = new TimelineRuler(editor, this);
    layout->addWidget(toolbar_);
    layout->addWidget(ruler_);

    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    headerScroll_ = bareScrollArea(body);
    headerScroll_->setFixedWidth(static_cast<int>(kTimelineHeaderWidth));
    headerScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because `setWidget` takes ownership, as it does for the canvas
    // below.
    headers_ = new TrackHeaderColumn(editor);
    headerScroll_->setWidget(headers_);
    laneScroll_ = bareScrollArea(body);
    lanes_ = new TimelineLanesCanvas(editor);
    laneScroll_->setWidget(lanes_);
    row->addWidget(headerScroll_);
    row->addWidget(laneScroll_, 1);
    layout->addWidget(body, 1);

    connect(laneScroll_->verticalScrollBar(), &QScrollBar::valueChanged, headerScroll_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(laneScroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { ruler_->setScale(metrics_.pps, value); });
    laneScroll_->viewport()->installEventFilter(this);
    headerScroll_->viewport()->installEventFilter(this);
    // Must be connected before the `relayout` that ends the constructor, or the headers would miss
    // the first set of rows.
    connect(lanes_, &TimelineLanesCanvas::laidOut, headers_, [this] { headers_->relayout(lanes_->rows()); });
    connect(&editor, &TimelineEditor::documentChanged, this, &TimelinePanel::relayout);
    connect(&editor, &TimelineEditor::viewStateChanged, this, &TimelinePanel::followViewState);
    connect(&editor, &TimelineEditor::playheadMoved, this, &TimelinePanel::followPlayhead);
    relayout();
}

// The metrics come first because everything after them reads the new scale. The headers are not
// called here: they follow the `laidOut` signal of the lanes. The ruler reads the scroll offset
// only once the lanes have been laid out.
void TimelinePanel::relayout() {
    metrics_ = timelineMetrics(width(), timelineDuration(editor_.document()), zoom_);
    lanes_->relayout(metrics_.pps, metrics_.contentWidth);
    toolbar_->refresh();
    ruler_->setScale(metrics_.pps, horizontalOffset());
    ruler_->update();
}

void TimelinePanel::followViewState() {
    // Changed rows need the full pass; otherwise the tiles keep their places and a repaint is
    // enough.
    if (!lanes_->rowsCurrent()) return relayout();
    // The headers follow whether editing is allowed; the tiles only repaint.
    headers_->relayout(lanes_->rows());
    toolbar_->refresh();
    lanes_->update();
}

void TimelinePanel::followPlayhead() {
    lanes_->followPlayhead();
    ruler_->update();
}

void TimelinePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

double TimelinePanel::horizontalOffset() const { return laneScroll_->horizontalScrollBar()->value(); }

double TimelinePanel::maxHorizontalOffset() const {
    // Zero when the content is narrower than the viewport, which pins the offset to 0.
    return std::max(0.0, metrics_.contentWidth - laneScroll_->viewport()->width());
}

void TimelinePanel::setHorizontalOffset(double offset) {
    QScrollBar* bar = laneScroll_->horizontalScrollBar();
    // The range follows the canvas's new size only once the scroll area has seen it; set it now so
    // the offset of a zoom lands in this pass.
    bar->setRange(0, static_cast<int>(std::ceil(maxHorizontalOffset())));
    bar->setValue(static_cast<int>(std::lround(std::clamp(offset, 0.0, maxHorizontalOffset()))));
}

// Zooms while holding one moment at `anchorX`, counted from the left edge of the lanes. With
// `oldPps` that moment is the one now under the anchor; without it, it is the playhead, brought to
// the middle by default. For example, offset 300, anchor 200 and 50 px per second give 500 / 50 =
// 10 s; at 100 px per second that moment lies at 1000, so offset 800 keeps it in place.
void TimelinePanel::zoomTimeline(double newPps, std::optional<double> anchorX, std::optional<double> oldPps) {
    const double anchor = anchorX.value_or(metrics_.usableWidth / 2);
    const double focus =
        oldPps ? (horizontalOffset() + anchor) / *oldPps : static_cast<double>(editor_.playheadMs()) / 1000.0;
    // The focus is taken before this point because `relayout` replaces the metrics and can move
    // the scroll bar. From here on the clamped zoom counts, not `newPps`.
    zoom_ = clampZoomPps(newPps);
    relayout();
    setHorizontalOffset(scrollOffsetAfterZoom(focus, *zoom_, anchor, maxHorizontalOffset()));
}

// Starts from the scale in use rather than `zoom_`, which is empty while the timeline is fitted.
void TimelinePanel::zoomTimelineIn() { zoomTimeline(metrics_.pps * kButtonZoomFactor); }

void TimelinePanel::zoomTimelineOut() { zoomTimeline(metrics_.pps / kButtonZoomFactor); }

void TimelinePanel::fitTimelineZoom() {
    // An empty zoom leaves the choice of scale to `timelineMetrics`, so later resizes fit again.
    zoom_.reset();
    relayout();
}

bool TimelinePanel::onTimelineWheel(QWheelEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const TimelineWheelAction action =
        timelineWheelAction(modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier), true);
    // Qt gives a positive angle for a wheel turned away from the user (up); the rules count
    // downwards as positive. With Alt, X11 reports the vertical wheel on the horizontal axis.
    const QPoint angle = event->angleDelta();
    const double down = -static_cast<double>(angle.y());
    const double sideways = -static_cast<double>(angle.x());
    if (action == TimelineWheelAction::zoom) {
        const double vertical = angle.y() != 0 ? down : sideways;
        // Measured from the panel, so it holds for either viewport. Over the headers the result is
        // negative and the clamp turns it into 0, zooming around the left edge.
        const double x = mapFromGlobal(event->globalPosition().toPoint()).x() - kTimelineHeaderWidth;
        const double anchor = std::clamp(x, 0.0, metrics_.usableWidth);
        zoomTimeline(metrics_.pps * wheelZoomFactor(vertical), anchor, metrics_.pps);
        return true;
    }
    if (action == TimelineWheelAction::scrollHorizontally) {
        setHorizontalOffset(
            scrollOffsetAfterWheel(horizontalOffset(), down, sideways, maxHorizontalOffset()));
        return true;
    }
    // Left unhandled so that the scroll area does its normal vertical scrolling.
    return false;
}

bool TimelinePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && onTimelineWheel(static_cast<QWheelEvent*>(event))) return true;
    if (event->type() == QEvent::Wheel && watched == headerScroll_->viewport()) {
        // The header column has no scroll bar of its own: it scrolls the lanes, which it follows.
        QCoreApplication::sendEvent(laneScroll_->viewport(), event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kavro
