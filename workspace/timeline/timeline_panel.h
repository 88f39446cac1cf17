#pragma once

#include <QWidget>
#include <optional>

#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_geometry.h"
#include "workspace/timeline/track_rows.h"

class QScrollArea;
class QWheelEvent;

namespace kavro {

class TimelineLanesCanvas;
class TimelineRuler;
class TimelineToolbar;
class TrackHeaderColumn;

// The editor's timeline: toolbar, ruler, the header column and the lanes. The header column and the
// lanes scroll together vertically, the ruler and the lanes horizontally. The zoom and the scroll
// positions belong to the panel. It lays its tiles out again when the document changes (or the rows
// no longer fit the track heights), repaints on other changes of the editor's state, and moves only
// the playhead line and marker on a playback tick.
class TimelinePanel : public QWidget {
    Q_OBJECT

public:
    explicit TimelinePanel(TimelineEditor& editor, QWidget* parent = nullptr);

    void zoomTimelineIn();
    void zoomTimelineOut();
    void fitTimelineZoom();
    // The new scale keeps the time under `anchorX` (lane coordinates of the visible part) in place;
    // without an old scale the playhead is centred.
    void zoomTimeline(double newPps, std::optional<double> anchorX = std::nullopt,
                      std::optional<double> oldPps = std::nullopt);
    // Alt: zoom; Shift: horizontal scroll. Returns whether the event was taken.
    bool onTimelineWheel(QWheelEvent* event);

    const TimelineMetrics& metrics() const { return metrics_; }
    std::optional<double> zoom() const { return zoom_; }
    double horizontalOffset() const;
    void setHorizontalOffset(double offset);

    TimelineToolbar* toolbar() const { return toolbar_; }
    TimelineRuler* ruler() const { return ruler_; }
    TimelineLanesCanvas* lanes() const { return lanes_; }
    TrackHeaderColumn* headers() const { return headers_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void followViewState();
    void followPlayhead();
    double maxHorizontalOffset() const;

    TimelineEditor& editor_;
    TimelineToolbar* toolbar_ = nullptr;
    TimelineRuler* ruler_ = nullptr;
    QScrollArea* headerScroll_ = nullptr;
    QScrollArea* laneScroll_ = nullptr;
    TrackHeaderColumn* headers_ = nullptr;
    TimelineLanesCanvas* lanes_ = nullptr;
    std::optional<double> zoom_;
    TimelineMetrics metrics_;
};

}  // namespace kavro
