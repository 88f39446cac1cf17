#pragma once

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include "workspace/editor/editor_controller.h"
#include "workspace/monitor/monitor_viewport.h"
#include "workspace/monitor/preview_playback.h"
#include "workspace/monitor/shuttle_control.h"

namespace kavro {

inline const QString kMonitorPanelTitle = QStringLiteral("Moniteur du montage");

// The monitor panel: its title, the viewport, the transport bar (start, frame back, play or pause,
// frame forward, last frame, the timecode, the zoom menu and the preview resolution menu) and, while
// the preview reports one, its playback problem. Rebuilt whenever the editor or the preview changes;
// the transport and the resolution do nothing while an export runs, the zoom still works.
class MonitorPanel : public QWidget {
    Q_OBJECT

public:
    // The play button goes through the editor's shuttle, so it also ends a reverse playback.
    MonitorPanel(EditorController& editor, PreviewPlayback& playback, ShuttleControl& shuttle,
                 MonitorPictureSource pictures, QWidget* parent = nullptr);

    MonitorViewport* viewport() const { return viewport_; }

private:
    QToolButton* transportButton(QStyle::StandardPixmap icon, const QString& tooltip,
                                 void (MonitorPanel::*action)());
    void goToStart();
    void stepBack();
    void togglePlayback();
    void stepForward();
    void goToLastFrame();
    QToolButton* zoomMenu();
    QToolButton* resolutionMenu();
    void refresh();

    EditorController& editor_;
    PreviewPlayback& playback_;
    ShuttleControl& shuttle_;
    MonitorViewport* viewport_ = nullptr;
    QList<QToolButton*> transport_;
    QToolButton* playButton_ = nullptr;
    QLabel* timecode_ = nullptr;
    QToolButton* zoom_ = nullptr;
    QToolButton* resolution_ = nullptr;
    QLabel* errorLine_ = nullptr;
};

}  // namespace kavro
