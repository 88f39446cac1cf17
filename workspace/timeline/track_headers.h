#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "workspace/timeline/timeline_actions.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_menu.h"
#include "workspace/timeline/track_rows.h"

class QSpacerItem;
class QToolButton;

namespace kavro {

// A header as tall as its row, with a strip along its bottom edge whose vertical drag sets the height
// stored under `heightKey` (within 40 .. 160 px).
class RowHeader : public QWidget {
    Q_OBJECT

public:
    RowHeader(TimelineEditor& editor, std::string heightKey, double height, double stripHeight,
              QWidget* parent);

    // A new height keeps the header, so a resize drag goes on while its row grows.
    virtual void setRowHeight(double height);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool inResizeStrip(double y) const { return y >= height() - stripHeight_; }

    TimelineEditor& editor_;

private:
    std::string heightKey_;
    double stripHeight_;
    std::optional<double> resizeStartY_;
    double resizeStartHeight_ = 0.0;
};

// The header of one track row: label, sound, visibility (video only) and lock toggles, the resize
// strip along the bottom and the track menu.
class TrackHeader : public RowHeader {
    Q_OBJECT

public:
    TrackHeader(TimelineEditor& editor, const TimelineTrack& track, double rowHeight,
                QWidget* parent = nullptr);

    QToolButton* muteButton() const { return mute_; }
    QToolButton* hideButton() const { return hide_; }
    QToolButton* lockButton() const { return lock_; }
    const TimelineTrack& track() const { return track_; }
    // The label sits on its own line from 58 px on.
    bool labelOnOwnLine() const;
    void setRowHeight(double height) override;

    TimelineMenuPresenter menus;
    ConfirmDeleteTrack confirmDelete;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QToolButton* addToggle(const QString& tooltip, bool on, std::function<TrackChanges()> change);
    void openTrackMenu(QPoint globalPos);

    TimelineTrack track_;
    QSpacerItem* labelSpace_ = nullptr;
    QToolButton* mute_ = nullptr;
    QToolButton* hide_ = nullptr;
    QToolButton* lock_ = nullptr;
};

// The header of a video track's linked audio lane, with its own resize strip.
class LinkedAudioLaneHeader : public RowHeader {
    Q_OBJECT

public:
    LinkedAudioLaneHeader(TimelineEditor& editor, const TimelineTrack& track, double laneHeight,
                          QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimelineTrack track_;
};

// The header column: a spacer beside each new-track zone, one header per track row and one per
// linked audio lane, each as tall as its row.
class TrackHeaderColumn : public QWidget {
    Q_OBJECT

public:
    explicit TrackHeaderColumn(TimelineEditor& editor, QWidget* parent = nullptr);

    void relayout(const TimelineRows& rows);
    TrackHeader* headerFor(const std::string& trackId) const;

    TimelineMenuPresenter menus;
    ConfirmDeleteTrack confirmDelete;

private:
    void rebuild(const TimelineRows& rows);

    TimelineEditor& editor_;
    std::map<std::string, QPointer<TrackHeader>> headers_;
    // The headers from top to bottom with the rows they were made for.
    std::vector<std::pair<TimelineRow, QPointer<RowHeader>>> shown_;
    bool shownEditable_ = false;
};

}  // namespace kavro
