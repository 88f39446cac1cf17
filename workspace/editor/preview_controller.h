#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <QObject>

#include "document/timeline_document.h"
#include "shell/session/local_save_queue.h"
#include "workspace/editor/editor_services.h"

namespace kavro {

// The state of the timeline preview: the document being played, the media files, the playhead and
// the playback bookkeeping the players and the clock work from. Emits changed() after each update,
// playheadChanged() when the playhead moves, and nothing once disposed.
class PreviewController : public QObject {
    Q_OBJECT

public:
    explicit PreviewController(std::shared_ptr<PreviewPlayerSync> playerSync = nullptr, QObject* parent = nullptr);

    const TimelineDocument& timeline() const { return timeline_; }
    const MediaPaths& mediaPaths() const { return mediaPaths_; }
    std::int64_t playheadMs() const { return playheadMs_; }
    std::int64_t generation() const { return generation_; }
    double resolutionFactor() const { return resolutionFactor_; }
    double speed() const { return speed_; }
    bool isPlaying() const { return playing_; }
    bool isDisposed() const { return disposed_; }
    bool isSyncRunning() const { return syncRunning_; }
    bool isStale() const { return stale_; }
    bool isReleased() const { return released_; }
    std::int64_t clockOriginMs() const { return clockOriginMs_; }

    // A new version of the document: players re-seek when a clip moved, the playhead stays inside the
    // timeline, the players are brought in line.
    void setPreviewTimeline(const TimelineDocument& document, const MediaPaths& mediaPaths);
    void setPlayheadMs(std::int64_t ms);
    void refreshPreview();

    // Bookkeeping the playback operations keep.
    void setPlaying(bool playing) { playing_ = playing; }
    void setSyncRunning(bool running) { syncRunning_ = running; }
    void setStale(bool stale) { stale_ = stale; }
    void setReleased(bool released) { released_ = released; }
    void setClockOriginMs(std::int64_t ms) { clockOriginMs_ = ms; }
    void setResolutionFactor(double factor) { resolutionFactor_ = factor; }
    void setSpeed(double speed) { speed_ = speed; }
    void advanceGeneration() { ++generation_; }

    void dispose();

signals:
    void changed();
    void playheadChanged(qint64 ms);

private:
    void notify();

    std::shared_ptr<PreviewPlayerSync> playerSync_;
    TimelineDocument timeline_;
    MediaPaths mediaPaths_;
    std::int64_t playheadMs_ = 0;
    bool playing_ = false;
    bool disposed_ = false;
    bool syncRunning_ = false;
    bool stale_ = false;
    bool released_ = false;
    std::int64_t clockOriginMs_ = 0;
    std::int64_t generation_ = 0;
    double resolutionFactor_ = 1.0;
    double speed_ = 1.0;
};

using ClipsById = std::unordered_map<std::string, const TimelineClip*>;

// True when a clip of that id existed before with another startMs or atMs: the players must seek.
bool hasMovedClip(const ClipsById& previous, const TimelineClip& clip);

}  // namespace kavro
