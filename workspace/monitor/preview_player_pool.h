#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "workspace/editor/editor_services.h"
#include "workspace/editor/preview_controller.h"
#include "workspace/monitor/track_preview_player.h"

namespace kavro {

// The audio gain of a clip at a timeline time (its fade and transition ramps).
using ClipGainAt = std::function<double(const TimelineDocument&, const TimelineClip&, double timeMs)>;

inline const QString kMediaToRelinkText = QStringLiteral("Média à relier dans le projet.");
inline const QString kPlaybackUnavailableText = QStringLiteral("Lecture de ce média indisponible.");

// The preview's media players: one per audio or video clip under the playhead, kept by clip id, with
// at most two more kept as spares and handed on to a later clip of the same file and kind. Each
// synchronisation opens, seeks, sets volume and rate, and plays or pauses them from the preview's
// state; a request while one runs makes it run one more pass. Emits changed() after each pass.
class PreviewPlayerPool : public QObject, public PreviewPlayerSync {
    Q_OBJECT

public:
    using PlayerEntry = std::pair<std::string, std::shared_ptr<TrackPreviewPlayer>>;

    // Without gainAt, the gain of the clip's state that the export uses too.
    explicit PreviewPlayerPool(MediaPlayerFactory createPlayer, ClipGainAt gainAt = {},
                               QObject* parent = nullptr);

    const std::vector<PlayerEntry>& players() const { return players_; }
    std::shared_ptr<TrackPreviewPlayer> playerFor(const std::string& clipId) const;
    // The last problem of the last pass, shown under the monitor.
    const std::optional<QString>& errorText() const { return errorText_; }

    void syncPreviewPlayers(PreviewController& preview) override;
    // Runs now, or once the running synchronisation has ended.
    void whenSyncDone(const PreviewController& preview, std::function<void()> then);

    void pauseAll();
    void setRateOnAll(double rate);
    void resizeVideoOutputs(double resolutionFactor);
    void disposeAll();

signals:
    void changed();
    // One of the players drew a new picture.
    void frameChanged();

private:
    void runPass(PreviewController& preview);
    void reusePlayers(const PreviewController& preview, const std::vector<TimelineClip>& active);
    void retirePlayers(const PreviewController& preview, const std::vector<TimelineClip>& active);
    void syncClip(PreviewController& preview, const TimelineClip& clip, std::int64_t generation);
    std::shared_ptr<TrackPreviewPlayer> playerForClip(const TimelineClip& clip);
    void removePlayer(const std::string& clipId);
    void disposePlayer(const std::shared_ptr<TrackPreviewPlayer>& entry);
    void reportFailure();

    MediaPlayerFactory createPlayer_;
    ClipGainAt gainAt_;
    VideoOutputConfiguration videoConfiguration_ = defaultPlayerConfiguration();
    std::vector<PlayerEntry> players_;
    std::optional<QString> errorText_;
    std::vector<std::function<void()>> syncDone_;
    double resolutionFactor_ = 1.0;
};

// Which clips lie under the playhead: atMs <= playhead < atMs + length.
bool isClipAtPlayhead(const TimelineClip& clip, std::int64_t playheadMs);
bool isPlayableClip(const TimelineClip& clip);

}  // namespace kavro
