#pragma once

#include <functional>
#include <map>

#include <QPointer>
#include <QWidget>

#include "workspace/timeline/timeline_actions.h"
#include "workspace/timeline/timeline_editor.h"
#include "workspace/timeline/timeline_menu.h"
#include "workspace/timeline/track_rows.h"

class QToolButton;

namespace kavro {

// The header of one track row: label, sound, visibility (video only) and lock toggles, the resize
// strip along the bottom and the track menu.
class TrackHeader : public QWidget {
    Q_OBJECT

public:
    TrackHeader(TimelineEditor& editor, const TimelineTrack& track, double rowHeight, QWidget* parent = nullptr);

    QToolButton* muteButton() const { return mute_; }
    QToolButton* hideButton() const { return hide_; }
    QToolButton* lockButton() const { return lock_; }
    const TimelineTrack& track() const { return track_; }
    // The label sits on its own line from 58 px on.
    bool labelOnOwnLine() const;

    TimelineMenuPresenter menus;
    ConfirmDeleteTrack confirmDelete;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QToolButton* addToggle(const QString& tooltip, bool on, std::function<TrackChanges()> change);
    void openTrackMenu(QPoint globalPos);

    TimelineEditor& editor_;
    TimelineTrack track_;
    QToolButton* mute_ = nullptr;
    QToolButton* hide_ = nullptr;
    QToolButton* lock_ = nullptr;
    std::optional<double> resizeStartY_;
    double resizeStartHeight_ = 0.0;
};

// The header of a video track's linked audio lane, with its own resize strip.
class LinkedAudioLaneHeader : public QWidget {
    Q_OBJECT

public:
    LinkedAudioLaneHeader(TimelineEditor& editor, const TimelineTrack& track, double laneHeight, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TimelineEditor& editor_;
    TimelineTrack track_;
    std::optional<double> resizeStartY_;
    double resizeStartHeight_ = 0.0;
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
    TimelineEditor& editor_;
    std::map<std::string, QPointer<TrackHeader>> headers_;
};

}  // namespace kavro
