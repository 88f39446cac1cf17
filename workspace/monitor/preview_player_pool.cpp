/*
 * Keeps the media players in step with the preview through syncPreviewPlayers, which runs passes
 * until the preview has no newer state to apply. A pass gathers the clips under the playhead,
 * hands spare players on to new clips, trims the remaining spares and then brings each clip's
 * player to the right file, place, volume and rate. Opening a file or emitting a signal can run
 * other code in the middle of a pass, so the steps work on copies and check again for disposal and
 * release.
 */
#include "workspace/monitor/preview_player_pool.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <exception>

#include "media/export/clip_frame_state.h"

namespace kavro {
namespace {

// Only checked while playing: with a target of 4000 ms, a player at 3600 ms is left to run on, one
// at 3400 ms is sought.
constexpr std::int64_t kDriftBeforeSeekMs = 500;
// Keeps volume and rate from being set again on each pass when the player already has them.
constexpr double kSettingTolerance = 0.01;

// A factor of 0.5 gives 960 x 540.
QSize previewVideoSize(double factor) {
    return {static_cast<int>(std::lround(1920 * factor)), static_cast<int>(std::lround(1080 * factor))};
}

bool isActiveId(const std::vector<TimelineClip>& active, const std::string& id) {
    return std::any_of(active.begin(), active.end(), [&](const TimelineClip& c) { return c.id == id; });
}

}  // namespace

// The end is exclusive, so of two clips that touch, only the later one is active at the cut.
bool isClipAtPlayhead(const TimelineClip& clip, std::int64_t playheadMs) {
    return clip.atMs <= playheadMs && playheadMs < clipTimelineEnd(clip);
}

bool isPlayableClip(const TimelineClip& clip) {
    return clip.kind == ClipKind::video || clip.kind == ClipKind::audio;
}

PreviewPlayerPool::PreviewPlayerPool(MediaPlayerFactory createPlayer, ClipGainAt gainAt, QObject* parent)
    : QObject(parent), createPlayer_(std::move(createPlayer)), gainAt_(std::move(gainAt)) {
    if (!gainAt_) {
        gainAt_ = [](const TimelineDocument& document, const TimelineClip& clip, double timeMs) {
            return clipTransformAt(document, clip, timeMs).gain;
        };
    }
}

// Null when the clip has no player. The shared pointer keeps the entry alive even if it is then
// taken out of the pool.
std::shared_ptr<TrackPreviewPlayer> PreviewPlayerPool::playerFor(const std::string& clipId) const {
    const auto found =
        std::find_if(players_.begin(), players_.end(), [&](const auto& e) { return e.first == clipId; });
    return found == players_.end() ? nullptr : found->second;
}

// A call made while a pass runs returns at once; what brings another pass is the stale flag,
// tested after each one.
void PreviewPlayerPool::syncPreviewPlayers(PreviewController& preview) {
    if (preview.isSyncing() || preview.isDisposed() || preview.isReleased()) return;
    preview.setSyncing(true);
    try {
        do {
            runPass(preview);
            if (!preview.isDisposed()) emit changed();
        } while (preview.isStale() && !preview.isDisposed() && !preview.isReleased());
    } catch (const std::exception&) {
        // A failure ends the loop, and its text replaces any the pass had set.
        if (!preview.isDisposed()) reportFailure();
    }
    // Reached after a failed pass too, so the flag does not stay up and the waiting callbacks
    // still run.
    preview.setSyncing(false);
    std::vector<std::function<void()>> waiting;
    // The list is emptied before the callbacks run, so one that starts a synchronisation or waits
    // again does not alter the list being walked.
    waiting.swap(syncDone_);
    for (auto& then : waiting) then();
}

// With no synchronisation running, the callback has already run when this returns.
void PreviewPlayerPool::whenSyncDone(const PreviewController& preview, std::function<void()> then) {
    if (preview.isSyncing()) {
        syncDone_.push_back(std::move(then));
    } else {
        then();
    }
}

void PreviewPlayerPool::reportFailure() {
    errorText_ = kPlaybackUnavailableText;
    emit changed();
}

void PreviewPlayerPool::runPass(PreviewController& preview) {
    // Cleared before any state is read, so a change that marks the preview stale during the pass
    // leads to another one.
    preview.setStale(false);
    errorText_.reset();
    // Read once for the whole pass: after a seek in the middle of it, the players carry the older
    // number and the next pass seeks them again.
    const std::int64_t generation = preview.seekGeneration();
    resolutionFactor_ = preview.resolutionFactor();
    // Holds copies, so the list stays valid if the document changes during the pass.
    std::vector<TimelineClip> active;
    for (const TimelineClip& clip : preview.document().clips())
        if (isClipAtPlayhead(clip, preview.position()) && isPlayableClip(clip)) active.push_back(clip);
    // Must come before retiring, which could otherwise dispose of the very spare a new clip can
    // take over.
    reusePlayers(preview, active);
    retirePlayers(preview, active);
    for (const TimelineClip& clip : active) {
        if (preview.isDisposed() || preview.isReleased()) return;
        syncClip(preview, clip, generation);
    }
}

void PreviewPlayerPool::reusePlayers(const PreviewController& preview,
                                     const std::vector<TimelineClip>& active) {
    for (const TimelineClip& clip : active) {
        if (playerFor(clip.id)) continue;
        const auto path = preview.mediaPaths().find(QString::fromStdString(clip.assetId));
        if (path == preview.mediaPaths().end()) continue;
        // The same file spares the new clip an open, and the same kind of output is needed since
        // an audio player has no picture to show.
        const auto reusable = std::find_if(players_.begin(), players_.end(), [&](const PlayerEntry& e) {
            return !isActiveId(active, e.first) && e.second->loadedSource == *path &&
                   e.second->hasVideoOutput() == (clip.kind == ClipKind::video);
        });
        if (reusable == players_.end()) continue;
        // Copied out first, since the erase invalidates the iterator.
        auto entry = reusable->second;
        players_.erase(reusable);
        // Makes the generation test in syncClip fail, so the player leaves its old clip's position
        // although its file is already open.
        entry->positionedGeneration = -1;
        players_.emplace_back(clip.id, std::move(entry));
    }
}

void PreviewPlayerPool::retirePlayers(const PreviewController& preview,
                                      const std::vector<TimelineClip>& active) {
    // The active clips still without a player get one in this pass: counted now, so that no more
    // than two spares are left once they have it.
    const auto waiting = static_cast<std::size_t>(
        std::count_if(active.begin(), active.end(), [&](const TimelineClip& c) { return !playerFor(c.id); }));
    std::vector<std::string> keys;
    // The keys are copied because removePlayer changes players_ during the loop.
    for (const auto& entry : players_) keys.push_back(entry.first);
    const MediaPaths& paths = preview.mediaPaths();
    for (const std::string& key : keys) {
        if (isActiveId(active, key)) continue;
        const auto entry = playerFor(key);
        if (!entry) continue;
        // Spares are paused even when kept, so that a clip the playhead has left is no longer
        // heard.
        if (entry->player->isPlaying()) entry->player->pause();
        const bool knownSource =
            entry->loadedSource && std::find(paths.begin(), paths.end(), *entry->loadedSource) != paths.end();
        // With one active clip that has its player and three spares, 4 <= 3 fails and the first
        // spare goes; then 3 <= 3 holds and the other two stay. A spare whose file has left the
        // media paths goes in any case.
        if (players_.size() + waiting <= active.size() + 2 && knownSource) continue;
        removePlayer(key);
        disposePlayer(entry);
    }
}

// A new player becomes a child of the pool, which thus owns it; it has no file yet, and syncClip
// opens one.
std::shared_ptr<TrackPreviewPlayer> PreviewPlayerPool::playerForClip(const TimelineClip& clip) {
    if (auto entry = playerFor(clip.id)) return entry;
    auto entry = createTrackPreviewPlayer(clip, videoConfiguration_, createPlayer_);
    entry->player->setParent(this);
    connect(entry->player, &MediaPlayer::frameChanged, this, &PreviewPlayerPool::frameChanged);
    connect(entry->player, &MediaPlayer::failed, this, &PreviewPlayerPool::reportFailure);
    players_.emplace_back(clip.id, entry);
    emit changed();
    return entry;
}

void PreviewPlayerPool::syncClip(PreviewController& preview, const TimelineClip& clip,
                                 std::int64_t generation) {
    const auto path = preview.mediaPaths().find(QString::fromStdString(clip.assetId));
    if (path == preview.mediaPaths().end()) {
        errorText_ = kMediaToRelinkText;
        return;
    }
    const QString mediaPath = *path;
    const auto entry = playerForClip(clip);
    MediaPlayer& player = *entry->player;
    bool reopened = false;
    // A new player has no loaded source, so it differs from any path and is opened here.
    if (entry->loadedSource != mediaPath) {
        // loadedSource stays as it was, so a later pass tries the file again.
        if (!QFileInfo(mediaPath).isFile()) {
            errorText_ = kMediaToRelinkText;
            return;
        }
        player.open(mediaPath);
        if (entry->hasVideoOutput()) player.setVideoSize(previewVideoSize(resolutionFactor_));
        entry->loadedSource = mediaPath;
        reopened = true;
    }
    const std::int64_t playhead = preview.position();
    // A clip at 2000 ms that starts 500 ms into its file is at 1700 ms when the playhead is at
    // 3200. The clamp matters when the playhead has left the clip since the pass began.
    const std::int64_t target =
        clip.startMs + std::clamp<std::int64_t>(playhead - clip.atMs, 0, clipLength(clip));
    const bool playing = preview.isPlaying();
    const bool drifted = playing && std::abs(player.positionUs() / 1000 - target) > kDriftBeforeSeekMs;
    // Without one of these three reasons the player runs on undisturbed, as a seek on each pass
    // would break up playback.
    if (reopened || entry->positionedGeneration != generation || drifted) {
        player.seek(target * 1000);
        entry->positionedGeneration = generation;
    }
    const TimelineDocument& document = preview.document();
    const TimelineTrack* track = findById(document.tracks(), clip.trackId);
    const bool muted = track != nullptr && track->muted;
    const double gain = gainAt_(document, clip, static_cast<double>(playhead));
    // A clip volume of 0.8 with a gain of 0.5 gives 40; louder results stop at 100.
    const double volume = muted ? 0.0 : std::clamp(clip.volume * gain * 100.0, 0.0, 100.0);
    if (std::abs(player.volume() - volume) > kSettingTolerance) player.setVolume(volume);
    if (std::abs(player.rate() - preview.rate()) > kSettingTolerance) player.setRate(preview.rate());
    if (playing && !player.isPlaying()) player.play();
    if (!playing && player.isPlaying()) player.pause();
}

void PreviewPlayerPool::removePlayer(const std::string& clipId) {
    players_.erase(
        std::remove_if(players_.begin(), players_.end(), [&](const auto& e) { return e.first == clipId; }),
        players_.end());
}

// The caller takes the entry out of players_ first. Disconnecting keeps late signals of the player
// from reaching the pool.
void PreviewPlayerPool::disposePlayer(const std::shared_ptr<TrackPreviewPlayer>& entry) {
    // Later, since the player may be the sender of the signal that led here.
    entry->player->disconnect(this);
    entry->player->deleteLater();
}

void PreviewPlayerPool::pauseAll() {
    // Walks a copy, since a player's reaction may change players_; the two methods below do the
    // same.
    const auto entries = players_;
    for (const auto& entry : entries) entry.second->player->pause();
}

void PreviewPlayerPool::setRateOnAll(double rate) {
    const auto entries = players_;
    for (const auto& entry : entries) entry.second->player->setRate(rate);
}

void PreviewPlayerPool::resizeVideoOutputs(double resolutionFactor) {
    // Kept for players that open a file later in a running pass.
    resolutionFactor_ = resolutionFactor;
    const auto entries = players_;
    for (const auto& entry : entries)
        if (entry.second->hasVideoOutput())
            entry.second->player->setVideoSize(previewVideoSize(resolutionFactor));
}

void PreviewPlayerPool::disposeAll() {
    // The pool is already empty when the first player is disposed of.
    const auto entries = std::exchange(players_, {});
    for (const auto& entry : entries) disposePlayer(entry.second);
}

}  // namespace kavro
