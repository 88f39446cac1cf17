#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QMap>
#include <QObject>
#include <QString>

#include "document/timeline_document.h"
#include "workspace/monitor/playback_timing.h"
#include "workspace/monitor/track_preview_player.h"

namespace kavro {

using MediaPaths = QMap<QString, QString>;

// The audio gain of a clip at a timeline time: its fade ramps and transition ramps (0..1).
using ClipGainAt = std::function<double(const TimelineDocument&, const TimelineClip&, double timeMs)>;

struct PreviewDependencies {
    MediaPlayerFactory createPlayer;
    ClipGainAt gainAt;
    std::unique_ptr<PlaybackClock> clock = makeElapsedPlaybackClock();
    PeriodicTimerFactory makeTimer = makeQtPeriodicTimer;
};

inline constexpr int kPlaybackTickMs = 33;
inline const QString kMediaToRelinkText = QStringLiteral("Média à relier dans le projet.");
inline const QString kPlaybackUnavailableText = QStringLiteral("Lecture de ce média indisponible.");

// Plays the montage: the playhead, a clock, and one media player per audio or video clip under the
// playhead (at most two more kept as spares). Every change of the playhead, the document, the
// playing state or the rate ends in one synchronisation of the players. Emits changed() after each
// visible change and positionChanged() when the playhead moves; nothing once disposed.
class PreviewController : public QObject {
    Q_OBJECT

public:
    using PlayerEntry = std::pair<std::string, std::shared_ptr<TrackPreviewPlayer>>;

    explicit PreviewController(PreviewDependencies dependencies, QObject* parent = nullptr);
    ~PreviewController() override;

    const TimelineDocument& document() const { return document_; }
    const MediaPaths& mediaPaths() const { return mediaPaths_; }
    qint64 position() const { return position_; }
    const std::vector<PlayerEntry>& players() const { return players_; }
    std::shared_ptr<TrackPreviewPlayer> playerFor(const std::string& clipId) const;
    bool isPlaying() const { return playing_; }
    bool isDisposed() const { return disposed_; }
    bool isSyncing() const { return syncing_; }
    bool isReleased() const { return released_; }
    qint64 seekGeneration() const { return seekGeneration_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    double resolutionFactor() const { return resolutionFactor_; }
    double rate() const { return rate_; }

    void updatePreviewDocument(const TimelineDocument& document, const MediaPaths& mediaPaths);
    void refreshPreview();
    void syncPreviewPlayers();
    void stopPreview(bool release = false);
    void seekPreview(qint64 ms);
    void togglePreviewPlayback();
    void setPreviewRate(double rate);
    void stepPreviewByFrames(int frames);
    void setPreviewResolutionScale(double factor);
    void advancePreviewClock();
    void disposePreviewController();

signals:
    void changed();
    void positionChanged(qint64 ms);
    // One of the players drew a new picture.
    void frameChanged();

private:
    void notify();
    void setPosition(qint64 ms);
    void runPass();
    void syncClip(const TimelineClip& clip, qint64 generation);
    std::shared_ptr<TrackPreviewPlayer> playerForClip(const TimelineClip& clip);
    void reusePlayers(const std::vector<TimelineClip>& active);
    void retirePlayers(const std::vector<TimelineClip>& active);
    void removePlayer(const std::string& clipId);
    void disposePlayer(const std::shared_ptr<TrackPreviewPlayer>& entry);
    void disposePreviewPlayers();
    void pauseAllPlayers();
    void startPlayback();
    void whenSyncDone(std::function<void()> then);
    void setVideoSize(TrackPreviewPlayer& entry) const;

    PreviewDependencies dependencies_;
    TimelineDocument document_;
    MediaPaths mediaPaths_;
    qint64 position_ = 0;
    std::vector<PlayerEntry> players_;
    VideoOutputConfiguration videoConfiguration_ = defaultPlayerConfiguration();
    bool playing_ = false;
    bool disposed_ = false;
    bool syncing_ = false;
    bool stale_ = false;
    bool released_ = false;
    // What waits for the running synchronisation to end; run, in order, when it does.
    std::vector<std::function<void()>> syncDone_;
    qint64 clockBaseMs_ = 0;
    qint64 seekGeneration_ = 0;
    std::unique_ptr<PeriodicTimer> tickTimer_;
    std::optional<QString> errorText_;
    double resolutionFactor_ = 1.0;
    double rate_ = 1.0;
};

// Which clips lie under the playhead: atMs <= playhead < atMs + length.
bool isClipAtPlayhead(const TimelineClip& clip, qint64 playheadMs);
bool isPlayableClip(const TimelineClip& clip);

}  // namespace kavro
