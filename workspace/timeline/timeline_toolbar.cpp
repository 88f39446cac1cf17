/*
 * Builds a row of icon buttons from the shared item list and routes each click to the editor or to
 * the zoom callbacks. The constructor takes just the order and the actions from that list;
 * refresh() then fills in enabling, checked state and tooltips from the editor. A click goes
 * through trigger(), which runs the action and refreshes again. Editor changes that come from
 * elsewhere reach the buttons once refresh() is called from outside.
 */
#include "workspace/timeline/timeline_toolbar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "document/edit/clip_split_delete.h"
#include "platform/theme/theme_colours.h"
#include "workspace/editor/selected_clip_edits.h"
#include "workspace/painters/timeline/split_icon_painter.h"
#include "workspace/timeline/timeline_actions.h"

namespace kavro {

namespace {

// Small drawn icons; the split button uses the split painter.
QIcon drawnIcon(ToolbarAction action) {
    // splitMenuIcon() returns a finished icon, so split leaves before a pixmap is made; its empty
    // case in the switch below just completes the enum.
    if (action == ToolbarAction::split) return splitMenuIcon(kTimelineIconColour);
    // 36 device pixels at ratio 2 give an 18 x 18 drawing area, the same as the buttons' icon
    // size. The coordinates below are in those 18 units, so a change of size means redrawing the
    // shapes.
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTimelineIconColour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (action) {
        case ToolbarAction::selectTool: {
            QPainterPath arrow;
            arrow.moveTo(5, 3);
            arrow.lineTo(5, 15);
            arrow.lineTo(8.5, 11.5);
            arrow.lineTo(11, 16);
            arrow.lineTo(13, 15);
            arrow.lineTo(10.5, 10.5);
            arrow.lineTo(15, 10.5);
            arrow.closeSubpath();
            p.drawPath(arrow);
            break;
        }
        case ToolbarAction::razorTool:
            p.drawLine(QPointF(9, 2), QPointF(9, 16));
            p.drawEllipse(QPointF(5, 13), 2.5, 2.5);
            p.drawEllipse(QPointF(13, 13), 2.5, 2.5);
            break;
        case ToolbarAction::closeAllGaps:
            p.drawLine(QPointF(2, 9), QPointF(7, 9));
            p.drawLine(QPointF(11, 9), QPointF(16, 9));
            p.drawLine(QPointF(5, 6), QPointF(8, 9));
            p.drawLine(QPointF(5, 12), QPointF(8, 9));
            p.drawLine(QPointF(13, 6), QPointF(10, 9));
            p.drawLine(QPointF(13, 12), QPointF(10, 9));
            break;
        case ToolbarAction::magnetism:
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. 0 to 180 * 16 is therefore the upper half, ending at (14, 8) and (4, 8),
            // where the two legs take over.
            p.drawArc(QRectF(4, 3, 10, 10), 0, 180 * 16);
            p.drawLine(QPointF(4, 8), QPointF(4, 15));
            p.drawLine(QPointF(14, 8), QPointF(14, 15));
            break;
        case ToolbarAction::rollingTool:
            p.drawLine(QPointF(9, 3), QPointF(9, 15));
            p.drawLine(QPointF(2, 9), QPointF(6, 9));
            p.drawLine(QPointF(12, 9), QPointF(16, 9));
            break;
        case ToolbarAction::rippleTool:
            p.drawRect(QRectF(2, 5, 6, 8));
            p.drawLine(QPointF(10, 9), QPointF(16, 9));
            p.drawLine(QPointF(13, 6), QPointF(16, 9));
            p.drawLine(QPointF(13, 12), QPointF(16, 9));
            break;
        case ToolbarAction::slipTool:
            p.drawRect(QRectF(3, 5, 12, 8));
            p.drawLine(QPointF(6, 9), QPointF(12, 9));
            break;
        case ToolbarAction::undo:
            // Both arcs start at the top. The negative span runs clockwise to nine o'clock and
            // leaves the upper left quarter open for the arrow stroke; redo mirrors it with a
            // positive span that leaves the upper right open.
            p.drawArc(QRectF(4, 5, 10, 9), 90 * 16, -270 * 16);
            p.drawLine(QPointF(4, 5), QPointF(8, 3));
            break;
        case ToolbarAction::redo:
            p.drawArc(QRectF(4, 5, 10, 9), 90 * 16, 270 * 16);
            p.drawLine(QPointF(14, 5), QPointF(10, 3));
            break;
        case ToolbarAction::zoomOut:
            p.drawEllipse(QPointF(8, 8), 5, 5);
            p.drawLine(QPointF(12, 12), QPointF(16, 16));
            p.drawLine(QPointF(6, 8), QPointF(10, 8));
            break;
        case ToolbarAction::zoomIn:
            p.drawEllipse(QPointF(8, 8), 5, 5);
            p.drawLine(QPointF(12, 12), QPointF(16, 16));
            p.drawLine(QPointF(6, 8), QPointF(10, 8));
            p.drawLine(QPointF(8, 6), QPointF(8, 10));
            break;
        case ToolbarAction::fit:
            p.drawRect(QRectF(2, 5, 14, 8));
            p.drawLine(QPointF(5, 9), QPointF(13, 9));
            break;
        case ToolbarAction::split:
            break;
    }
    // The painter is still in scope here, so it is ended by hand before the pixmap is copied into
    // the icon.
    p.end();
    return QIcon(pixmap);
}

}  // namespace

// The three zoom callbacks must be set, since calling an empty std::function throws. The editor is
// held by reference and must outlive the toolbar's use of it.
TimelineToolbar::TimelineToolbar(TimelineEditor& editor, ZoomCallbacks zoom, QWidget* parent)
    : QWidget(parent), editor_(editor), zoom_(std::move(zoom)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("TIMELINE"), this);
    QFont font = title->font();
    font.setPixelSize(10);
    title->setFont(font);
    title->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(title, 0, Qt::AlignVCenter);
    // A default state is enough here: the number and order of the items don't depend on the state,
    // and refresh() below replaces everything that does.
    for (const ToolbarItem& item : timelineToolbarItems(ToolbarState{})) {
        auto* button = new QToolButton(this);
        button->setFixedSize(32, 34);
        button->setIconSize(QSize(18, 18));
        button->setIcon(drawnIcon(item.action));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The action is copied into the lambda because `item` refers into a temporary list that is
        // gone after the loop.
        connect(button, &QToolButton::clicked, this, [this, action = item.action] { trigger(action); });
        layout->addWidget(button, 0, Qt::AlignVCenter);
        buttons_.emplace_back(item.action, button);
    }
    layout->addStretch(1);
    refresh();
}

QToolButton* TimelineToolbar::button(ToolbarAction action) const {
    for (const auto& [a, button] : buttons_) {
        if (a == action) return button;
    }
    // No button carries this action; callers have to expect null.
    return nullptr;
}

void TimelineToolbar::refresh() {
    const std::vector<ToolbarItem> items =
        timelineToolbarItems(ToolbarState{editor_.isEditingAllowed(), editor_.canUndo(), editor_.canRedo(),
                                          editor_.magnetism(), editor_.timelineTool()});
    // Items and buttons are paired by index alone. This holds because the constructor made one
    // button per item from the same function; a list whose length or order varied with the state
    // would update the wrong button or run past the end.
    for (std::size_t i = 0; i < items.size(); ++i) {
        QToolButton* button = buttons_[i].second;
        button->setEnabled(items[i].enabled);
        // Must come before setChecked(), which has no effect on a button that is not checkable.
        button->setCheckable(true);
        button->setChecked(items[i].selected);
        button->setToolTip(QString::fromStdString(items[i].tooltip));
    }
}

void TimelineToolbar::trigger(ToolbarAction action) {
    switch (action) {
        case ToolbarAction::selectTool:
            editor_.setTimelineTool(TimelineTool::select);
            break;
        case ToolbarAction::razorTool:
            editor_.setTimelineTool(TimelineTool::razor);
            break;
        case ToolbarAction::rollingTool:
            editor_.setTimelineTool(TimelineTool::rolling);
            break;
        case ToolbarAction::rippleTool:
            editor_.setTimelineTool(TimelineTool::ripple);
            break;
        case ToolbarAction::slipTool:
            editor_.setTimelineTool(TimelineTool::slip);
            break;
        case ToolbarAction::split:
            // The clicked signal carries no modifiers, so Shift is read from the keyboard at this
            // moment. With Shift the command splits the document it is given at the playhead;
            // without it the edit is made for the selected clip. Both take the playhead time as it
            // is now, not when the command runs.
            if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)) {
                editor_.applyEditCommand([at = editor_.playheadMs()](const TimelineDocument& current) {
                    return splitClipsAtPlayhead(current, at);
                });
            } else {
                editor_.applyEditCommand(
                    splitSelectedClipEdit(editor_.selectedClipId(), editor_.playheadMs()));
            }
            break;
        case ToolbarAction::closeAllGaps:
            closeAllGapsInEditor(editor_);
            break;
        case ToolbarAction::magnetism:
            editor_.setMagnetism(!editor_.magnetism());
            break;
        case ToolbarAction::undo:
            editor_.undoEdit();
            break;
        case ToolbarAction::redo:
            editor_.redoEdit();
            break;
        case ToolbarAction::zoomOut:
            zoom_.zoomOut();
            break;
        case ToolbarAction::zoomIn:
            zoom_.zoomIn();
            break;
        case ToolbarAction::fit:
            zoom_.fit();
            break;
    }
    // Qt flips a checkable button on every click, before this runs. Clicking the tool already in
    // use would leave it unchecked, and clicking undo would leave it checked; refreshing puts both
    // back to the editor's state.
    refresh();
}

}  // namespace kavro
