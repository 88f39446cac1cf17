#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "document/timeline_document.h"
#include "workspace/editor/editor_services.h"
#include "workspace/editor/playback_timing.h"
#include "workspace/session/local_save_queue.h"

namespace kavro {

// The state of the timeline preview: the document being played, the media files, the playhead, the
// playback clock and the bookkeeping the players work from. Emits changed() after each update,
// positionChanged() when the playhead moves, and nothing once disposed.
class PreviewController : public QObject {
    Q_OBJECT

public:
    explicit PreviewController(std::shared_ptr<PreviewPlayerSync> playerSync = nullptr,
                               std::unique_ptr<PlaybackClock> clock = makeElapsedPlaybackClock(),
                               QObject* parent = nullptr);

    const TimelineDocument& document() const { return document_; }
    const MediaPaths& mediaPaths() const { return mediaPaths_; }
    std::int64_t position() const { return position_; }
    std::int64_t seekGeneration() const { return seekGeneration_; }
    double resolutionFactor() const { return resolutionFactor_; }
    double rate() const { return rate_; }
    bool isPlaying() const { return playing_; }
    bool isDisposed() const { return disposed_; }
    bool isSyncing() const { return syncing_; }
    bool isStale() const { return stale_; }
    bool isReleased() const { return released_; }
    std::int64_t clockBaseMs() const { return clockBaseMs_; }
    PlaybackClock& clock() const { return *clock_; }

    // A new version of the document: players re-seek when a clip moved, the playhead stays inside the
    // timeline, the players are brought in line.
    void setPreviewTimeline(const TimelineDocument& document, const MediaPaths& mediaPaths);
    void setPosition(std::int64_t ms);
    void refreshPreview();
    // The one seek of the editor: the playhead moves (within the timeline), the players re-seek
    // from it and a running clock starts again from it, so playback goes on from the new time.
    void seekPreview(std::int64_t ms);

    // Bookkeeping the playback operations keep.
    void setPlaying(bool playing) { playing_ = playing; }
    void setSyncing(bool syncing) { syncing_ = syncing; }
    void setStale(bool stale) { stale_ = stale; }
    void setReleased(bool released) { released_ = released; }
    void setClockBaseMs(std::int64_t ms) { clockBaseMs_ = ms; }
    void setResolutionFactor(double factor) { resolutionFactor_ = factor; }
    void setRate(double rate) { rate_ = rate; }
    void advanceSeekGeneration() { ++seekGeneration_; }

    void dispose();

signals:
    void changed();
    void positionChanged(qint64 ms);

private:
    void notify();

    std::shared_ptr<PreviewPlayerSync> playerSync_;
    std::unique_ptr<PlaybackClock> clock_;
    TimelineDocument document_;
    MediaPaths mediaPaths_;
    std::int64_t position_ = 0;
    bool playing_ = false;
    bool disposed_ = false;
    bool syncing_ = false;
    bool stale_ = false;
    bool released_ = false;
    std::int64_t clockBaseMs_ = 0;
    std::int64_t seekGeneration_ = 0;
    double resolutionFactor_ = 1.0;
    double rate_ = 1.0;
};

using ClipsById = std::unordered_map<std::string, const TimelineClip*>;

// True when a clip of that id existed before with another startMs or atMs: the players must seek.
bool hasMovedClip(const ClipsById& previous, const TimelineClip& clip);

}  // namespace kavro
