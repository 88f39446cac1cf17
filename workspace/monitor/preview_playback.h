#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "workspace/editor/playback_timing.h"
#include "workspace/editor/preview_controller.h"
#include "workspace/monitor/preview_player_pool.h"

namespace kavro {

inline constexpr int kPlaybackTickMs = 33;

// The transport of the preview: play and pause with a 33 ms clock tick, frame steps on a 30 fps
// grid, the rate, the preview resolution and the release and disposal of the players. It works on
// the preview's state, clock and seek and on its player pool; emits changed() after each visible
// change.
class PreviewPlayback : public QObject {
    Q_OBJECT

public:
    PreviewPlayback(PreviewController& preview, PreviewPlayerPool& players,
                    PeriodicTimerFactory makeTimer = makeQtPeriodicTimer, QObject* parent = nullptr);

    PreviewController& preview() const { return preview_; }
    PreviewPlayerPool& players() const { return players_; }

    // With release the players are disposed once a running synchronisation has ended; `settled`
    // runs when the players are paused (and released).
    void stopPreview(bool release = false, std::function<void()> settled = {});
    void togglePreviewPlayback();
    void setPreviewRate(double rate);
    void stepPreviewByFrames(int frames);
    void setPreviewResolutionScale(double factor);
    void advancePreviewClock();
    void disposePreviewController();

signals:
    void changed();

private:
    void notify();
    void startPlayback();

    PreviewController& preview_;
    PreviewPlayerPool& players_;
    PeriodicTimerFactory makeTimer_;
    std::unique_ptr<PeriodicTimer> tickTimer_;
};

}  // namespace kavro
