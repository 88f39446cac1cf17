#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "document/edit/clip_trims.h"
#include "workspace/timeline/timeline_drag_item.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_menu.h"
#include "workspace/timeline/track_rows.h"

namespace kavro {

// The lanes body: the two new-track zones, one lane per track with its clip tiles, the linked audio
// lanes, the gap highlight, the drop preview and the playhead, drawn on one canvas and hit-tested
// top-down. Drags of tiles inside the canvas and drops from other widgets end in the same drop
// callbacks, which tests call directly.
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
    double pps() const { return pps_; }
    const TimelineRows& rows() const { return rows_; }
    void setMenuPresenter(TimelineMenuPresenter presenter) { menus_ = std::move(presenter); }

    // A drag of `item` hovering at a point of the canvas, leaving it, or dropped there.
    void dragMoveAt(const TimelineDragItem& item, QPointF point);
    void dragLeave();
    void dropAt(const TimelineDragItem& item, QPointF point);
    // A transition preset from the transitions panel hovering over or dropped on a tile.
    void presetDragMoveAt(QPointF point);
    void presetDropAt(const std::string& kind, QPointF point);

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
    struct TileHit {
        TimelineRow row;  // a copy: the rows are laid out again on every change of the editor
        TimelineClip clip;
        QRectF box;
        bool linked = false;
    };
    enum class Gesture { none, pressedTile, movingTile, trim, slip, fade };

    void paintRow(QPainter& painter, const TimelineRow& row, const QRectF& visible);
    void paintTrackLane(QPainter& painter, const TimelineRow& row, const QRectF& visible);
    void paintLinkedLane(QPainter& painter, const TimelineRow& row, const QRectF& visible);
    void paintNewTrackZone(QPainter& painter, const TimelineRow& row);
    void paintTile(QPainter& painter, const TimelineRow& row, const TimelineClip& clip, const QRectF& box,
                   bool linked);

    std::optional<TileHit> tileAt(QPointF point) const;
    bool tileEditable(const TimelineRow& row) const;
    std::pair<std::int64_t, std::int64_t> fadeLengthsShown(const TimelineClip& clip) const;
    QRectF rowRect(const TimelineRow& row) const;
    TimelineRows rowsForEditor() const;
    QRect playheadStrip(double x) const;

    void pressTile(const TileHit& hit, QMouseEvent* event);
    void pressEmptyLane(const TimelineRow& row, QMouseEvent* event);
    void finishGesture(QMouseEvent* event);
    void openClipMenu(const TimelineClip& clip, bool linked, QPoint globalPos);
    void openGapMenu(const TimelineRow& row, double x, QPoint globalPos);
    void clearHover();
    void updateCursor(QPointF point);
    // Registers every lane under its track id and the zones under "new-false" and "new-true".
    void registerDropAreas();
    void removeDropAreas();

    TimelineEditor& editor_;
    TimelineMenuPresenter menus_;
    double pps_ = 100.0;
    double playheadX_ = 0.0;
    TimelineRows rows_;
    std::map<std::string, std::vector<TimelineClip>> clipsByTrack_;
    std::vector<QString> registeredKeys_;

    // The running gesture.
    Gesture gesture_ = Gesture::none;
    std::optional<TileHit> pressed_;
    QPointF pressPoint_;
    std::int64_t grabOffsetMs_ = 0;
    TrimEdge trimEdge_ = TrimEdge::end;
    bool fadeInDragged_ = true;
    std::int64_t fadeStartLength_ = 0;
    double dragDistance_ = 0.0;
    std::optional<TimelineDragItem> movingItem_;

    // Hover state of drags and of the razor.
    std::optional<std::string> hoveredTrackId_;
    std::optional<std::int64_t> hoverDropMs_;
    std::optional<TimelineDragItem> hoveredItem_;
    std::optional<bool> hoveredZoneAudio_;
    std::optional<std::string> presetHoverClipId_;
    std::optional<std::pair<std::string, double>> razorHover_;
};

}  // namespace kavro
