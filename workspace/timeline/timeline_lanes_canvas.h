#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "workspace/timeline/lane_drop_area_registration.h"
#include "workspace/timeline/lane_drop_hover.h"
#include "workspace/timeline/tile_gesture.h"
#include "workspace/timeline/timeline_drag_item.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_lane_layout.h"
#include "workspace/timeline/timeline_lanes_painter.h"
#include "workspace/timeline/timeline_menu.h"

namespace kavro {

// The lanes body: the two new-track zones, one lane per track with its clip tiles, the linked audio
// lanes, the gap highlight, the drop preview and the playhead, on one canvas. It routes the pointer
// to the layout's hit tests, the tile gestures, the drop hover and the menus. Drags of tiles inside
// the canvas and drops from other widgets end in the same drop calls, which tests call directly.
class TimelineLanesCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TimelineLanesCanvas(TimelineEditor& editor, QWidget* parent = nullptr);
    ~TimelineLanesCanvas() override;

    // Lays the rows and their tiles out again for the editor's current document at this scale, then
    // emits laidOut().
    void relayout(double pps, double contentWidth);
    // Whether the rows laid out still match the editor's tracks and track heights.
    bool rowsCurrent() const;
    // Repaints the strips of the old and the new playhead only.
    void followPlayhead();
    double pps() const { return layout_.pps(); }
    const TimelineRows& rows() const { return layout_.rows(); }
    void setMenuPresenter(TimelineMenuPresenter presenter) { menus_ = std::move(presenter); }

    // A drag of `item` hovering at a point of the canvas, leaving it, or dropped there.
    void dragMoveAt(const TimelineDragItem& item, QPointF point) { dropHover_.dragMoveAt(item, point); }
    void dragLeave() { dropHover_.dragLeave(); }
    void dropAt(const TimelineDragItem& item, QPointF point) { dropHover_.dropAt(item, point); }
    // A transition preset from the transitions panel hovering over or dropped on a tile.
    void presetDragMoveAt(QPointF point) { dropHover_.presetDragMoveAt(point); }
    void presetDropAt(const std::string& kind, QPointF point) { dropHover_.presetDropAt(kind, point); }

    // Where a tile sits on the canvas; for tests and the screenshots.
    std::optional<QRectF> tileRect(const std::string& clipId) const;
    std::optional<QRectF> trackLaneRect(const std::string& trackId) const;
    // The hover text at a point: a fade handle's or a transition badge's; empty elsewhere.
    QString hoverTextAt(QPointF point) const;

signals:
    void laidOut();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TimelineLaneLayout layoutForEditor(double pps, double width) const;
    QRect playheadStrip(double x) const;
    bool editable(const TimelineRow& row) const { return tileEditable(editor_.isEditingAllowed(), row); }

    void pressEmptyLane(const TimelineRow& row, QMouseEvent* event);
    void openClipMenu(const TimelineClip& clip, bool linked, QPoint globalPos);
    void openGapMenu(const TimelineRow& row, double x, QPoint globalPos);
    void updateCursor(QPointF point);

    TimelineEditor& editor_;
    TimelineMenuPresenter menus_;
    TimelineLaneLayout layout_;
    LaneDropHover dropHover_;
    LaneDropAreaRegistration dropAreas_;
    std::unique_ptr<TileGesture> gesture_;
    std::optional<RazorHover> razorHover_;
    double playheadX_ = 0.0;
};

}  // namespace kavro
