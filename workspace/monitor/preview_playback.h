#pragma once

#include <QObject>
#include <memory>

#include "workspace/editor/preview_controller.h"
#include "workspace/monitor/playback_timing.h"
#include "workspace/monitor/preview_player_pool.h"

namespace kavro {

inline constexpr int kPlaybackTickMs = 33;

// The transport of the preview: play and pause with a 33 ms clock tick, seeks, frame steps on a
// 30 fps grid, the rate, the preview resolution and the release and disposal of the players. It
// works on the preview's state and its player pool; emits changed() after each visible change.
class PreviewPlayback : public QObject {
    Q_OBJECT

public:
    PreviewPlayback(PreviewController& preview, PreviewPlayerPool& players,
                    std::unique_ptr<PlaybackClock> clock = makeElapsedPlaybackClock(),
                    PeriodicTimerFactory makeTimer = makeQtPeriodicTimer, QObject* parent = nullptr);

    PreviewController& preview() const { return preview_; }
    PreviewPlayerPool& players() const { return players_; }

    void stopPreview(bool release = false);
    void seekPreview(std::int64_t ms);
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
    std::unique_ptr<PlaybackClock> clock_;
    PeriodicTimerFactory makeTimer_;
    std::unique_ptr<PeriodicTimer> tickTimer_;
};

}  // namespace kavro
