/*
 * Keeps media players in step with a playhead by running synchronisation passes. Seeks, document
 * updates and clock ticks set the state first, then call refreshPreview, which marks it stale and
 * runs a pass; a request made during a pass only leaves the mark, and the loop goes round again. A
 * pass picks the clips under the playhead, hands them spare players, retires the surplus, then
 * adjusts the players clip by clip. seekGeneration_ tells it which players need a fresh seek.
 * Releasing or disposing raises its flag at once but leaves the players until the running
 * synchronisation is over.
 */
#include "workspace/monitor/preview_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

#include <QFileInfo>

namespace kavro {
namespace {

constexpr qint64 kDriftBeforeSeekMs = 500;
constexpr double kSettingTolerance = 0.01;
constexpr double kFramesPerSecond = 30.0;

QSize previewVideoSize(double factor) {
    return {static_cast<int>(std::lround(1920 * factor)), static_cast<int>(std::lround(1080 * factor))};
}

// A clip id that the old document lacks does not count as moved. Only startMs and atMs matter,
// since they decide which media time the playhead falls on.
bool hasMovedClip(const std::unordered_map<std::string, const TimelineClip*>& before, const TimelineClip& clip) {
    const auto found = before.find(clip.id);
    return found != before.end() && (found->second->startMs != clip.startMs || found->second->atMs != clip.atMs);
}

}  // namespace

bool isClipAtPlayhead(const TimelineClip& clip, qint64 playheadMs) {
    return clip.atMs <= playheadMs && playheadMs < clipTimelineEnd(clip);
}

bool isPlayableClip(const TimelineClip& clip) { return clip.kind == ClipKind::video || clip.kind == ClipKind::audio; }

PreviewController::PreviewController(PreviewDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)), document_(buildTimelineDocument({})) {}

PreviewController::~PreviewController() { disposed_ = true; }

std::shared_ptr<TrackPreviewPlayer> PreviewController::playerFor(const std::string& clipId) const {
    const auto found = std::find_if(players_.begin(), players_.end(), [&](const auto& e) { return e.first == clipId; });
    return found == players_.end() ? nullptr : found->second;
}

void PreviewController::notify() {
    if (!disposed_) emit changed();
}

void PreviewController::setPosition(qint64 ms) {
    if (position_ == ms) return;
    position_ = ms;
    if (!disposed_) emit positionChanged(ms);
}

void PreviewController::updatePreviewDocument(const TimelineDocument& document, const MediaPaths& mediaPaths) {
    // The map points into document_, so the comparison must be finished before document_ is
    // replaced below.
    std::unordered_map<std::string, const TimelineClip*> before;
    for (const TimelineClip& clip : document_.clips()) before.emplace(clip.id, &clip);
    const auto& clips = document.clips();
    if (std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& c) { return hasMovedClip(before, c); }))
        ++seekGeneration_;
    document_ = document;
    mediaPaths_ = mediaPaths;
    const qint64 duration = timelineDuration(document_);
    if (position_ > duration) setPosition(duration);
    refreshPreview();
    notify();
}

void PreviewController::refreshPreview() {
    if (released_) return;
    stale_ = true;
    syncPreviewPlayers();
}

void PreviewController::syncPreviewPlayers() {
    if (syncing_ || disposed_ || released_) return;
    syncing_ = true;
    try {
        // runPass clears stale_ first, so a refresh asked for by a slot during the pass sets it
        // again and earns another round instead of a nested pass.
        do {
            runPass();
            if (!disposed_) emit changed();
        } while (stale_ && !disposed_ && !released_);
    } catch (const std::exception&) {
        errorText_ = kPlaybackUnavailableText;
        notify();
    }
    // Cleared before the callbacks run, so that they can start a synchronisation themselves; the
    // swap lets them queue more work without disturbing the loop below.
    syncing_ = false;
    std::vector<std::function<void()>> waiting;
    waiting.swap(syncDone_);
    for (auto& then : waiting) then();
}

void PreviewController::runPass() {
    stale_ = false;
    errorText_.reset();
    // Taken once per pass: a seek that arrives midway raises seekGeneration_, and the next round
    // then finds these players positioned for an older value.
    const qint64 generation = seekGeneration_;
    std::vector<TimelineClip> active;
    for (const TimelineClip& clip : document_.clips())
        if (isClipAtPlayhead(clip, position_) && isPlayableClip(clip)) active.push_back(clip);
    // Reuse comes before retirement, otherwise a spare that already has the right file open could
    // be dropped and the file opened again.
    reusePlayers(active);
    retirePlayers(active);
    for (const TimelineClip& clip : active) {
        if (disposed_ || released_) return;
        syncClip(clip, generation);
    }
}

void PreviewController::reusePlayers(const std::vector<TimelineClip>& active) {
    const auto isActive = [&](const std::string& id) {
        return std::any_of(active.begin(), active.end(), [&](const TimelineClip& c) { return c.id == id; });
    };
    for (const TimelineClip& clip : active) {
        if (playerFor(clip.id)) continue;
        const auto path = mediaPaths_.find(QString::fromStdString(clip.assetId));
        if (path == mediaPaths_.end()) continue;
        // A player passes to another clip only if its own clip is no longer active, it has the
        // same file loaded, and it has a video output exactly when the new clip is a video.
        const auto reusable = std::find_if(players_.begin(), players_.end(), [&](const PlayerEntry& e) {
            return !isActive(e.first) && e.second->loadedSource == *path &&
                   e.second->hasVideoOutput() == (clip.kind == ClipKind::video);
        });
        if (reusable == players_.end()) continue;
        auto entry = reusable->second;
        players_.erase(reusable);
        // Generations start at 0 and only rise, so -1 never matches and syncClip seeks to the new
        // clip's own media time.
        entry->positionedGeneration = -1;
        players_.emplace_back(clip.id, std::move(entry));
    }
}

void PreviewController::retirePlayers(const std::vector<TimelineClip>& active) {
    std::vector<std::string> keys;
    for (const auto& entry : players_) keys.push_back(entry.first);
    // The active clips still without a player get one in this pass: counted now, so that no more
    // than two spares are left once they have it.
    const auto waiting = static_cast<std::size_t>(
        std::count_if(active.begin(), active.end(), [&](const TimelineClip& c) { return !playerFor(c.id); }));
    for (const std::string& key : keys) {
        if (std::any_of(active.begin(), active.end(), [&](const TimelineClip& c) { return c.id == key; })) continue;
        const auto entry = playerFor(key);
        if (!entry) continue;
        if (entry->player->isPlaying()) entry->player->pause();
        const bool knownSource = entry->loadedSource && std::find(mediaPaths_.begin(), mediaPaths_.end(),
                                                                  *entry->loadedSource) != mediaPaths_.end();
        // With one active clip still lacking a player and three spares, 3 + 1 exceeds 1 + 2, so
        // the first spare goes; then 2 + 1 fits and the others stay. A spare whose file has left
        // mediaPaths_ goes even when there is room.
        if (players_.size() + waiting <= active.size() + 2 && knownSource) continue;
        removePlayer(key);
        disposePlayer(entry);
    }
}

std::shared_ptr<TrackPreviewPlayer> PreviewController::playerForClip(const TimelineClip& clip) {
    if (auto entry = playerFor(clip.id)) return entry;
    auto entry = createTrackPreviewPlayer(clip, videoConfiguration_, dependencies_.createPlayer);
    // As a child of the controller, the player is deleted with it unless disposePlayer gets there
    // first.
    entry->player->setParent(this);
    connect(entry->player, &MediaPlayer::frameChanged, this, &PreviewController::frameChanged);
    connect(entry->player, &MediaPlayer::failed, this, [this] {
        errorText_ = kPlaybackUnavailableText;
        notify();
    });
    players_.emplace_back(clip.id, entry);
    notify();
    return entry;
}

void PreviewController::syncClip(const TimelineClip& clip, qint64 generation) {
    const auto path = mediaPaths_.find(QString::fromStdString(clip.assetId));
    if (path == mediaPaths_.end()) {
        // Only this clip is skipped; the pass goes on with the others, and the text stays until a
        // later pass clears it.
        errorText_ = kMediaToRelinkText;
        return;
    }
    const QString mediaPath = *path;
    const auto entry = playerForClip(clip);
    MediaPlayer& player = *entry->player;
    bool reopened = false;
    if (entry->loadedSource != mediaPath) {
        if (!QFileInfo(mediaPath).isFile()) {
            errorText_ = kMediaToRelinkText;
            return;
        }
        player.open(mediaPath);
        if (entry->hasVideoOutput()) setVideoSize(*entry);
        entry->loadedSource = mediaPath;
        reopened = true;
    }
    // Timeline time turned into media time: a clip at 4000 ms that starts 1500 ms into its file is
    // at 2500 ms when the playhead is at 5000. The player itself counts in microseconds.
    const qint64 target = clip.startMs + std::clamp<qint64>(position_ - clip.atMs, 0, clipLength(clip));
    const bool drifted = playing_ && std::abs(player.positionUs() / 1000 - target) > kDriftBeforeSeekMs;
    // Ticks leave the generation alone, so during playback a player runs freely and is sought
    // again only once it is more than 500 ms off.
    if (reopened || entry->positionedGeneration != generation || drifted) {
        player.seek(target * 1000);
        entry->positionedGeneration = generation;
    }
    const auto track = std::find_if(document_.tracks().begin(), document_.tracks().end(), matchesId(clip.trackId));
    const bool muted = track != document_.tracks().end() && track->muted;
    const double gain = dependencies_.gainAt(document_, clip, static_cast<double>(position_));
    // The player's scale is 0 to 100: a clip volume of 0.8 halfway through a fade, gain 0.5, gives
    // 40. A muted track gives 0 whatever the gain.
    const double volume = muted ? 0.0 : std::clamp(clip.volume * gain * 100.0, 0.0, 100.0);
    if (std::abs(player.volume() - volume) > kSettingTolerance) player.setVolume(volume);
    if (std::abs(player.rate() - rate_) > kSettingTolerance) player.setRate(rate_);
    // Last, so that a player starts with its position, volume and rate already set.
    if (playing_ && !player.isPlaying()) player.play();
    if (!playing_ && player.isPlaying()) player.pause();
}

void PreviewController::setVideoSize(TrackPreviewPlayer& entry) const {
    entry.player->setVideoSize(previewVideoSize(resolutionFactor_));
}

void PreviewController::removePlayer(const std::string& clipId) {
    players_.erase(std::remove_if(players_.begin(), players_.end(), [&](const auto& e) { return e.first == clipId; }),
                   players_.end());
}

void PreviewController::disposePlayer(const std::shared_ptr<TrackPreviewPlayer>& entry) {
    // Later, since the player may be the sender of the signal that led here.
    entry->player->disconnect(this);
    entry->player->deleteLater();
}

void PreviewController::disposePreviewPlayers() {
    const auto entries = std::exchange(players_, {});
    for (const auto& entry : entries) disposePlayer(entry.second);
}

void PreviewController::pauseAllPlayers() {
    // Iterates over a copy, because a slot reached from pause() could change players_ and
    // invalidate the iteration.
    const auto entries = players_;
    for (const auto& entry : entries) entry.second->player->pause();
}

void PreviewController::whenSyncDone(std::function<void()> then) {
    if (syncing_) {
        syncDone_.push_back(std::move(then));
    } else {
        then();
    }
}

void PreviewController::stopPreview(bool release) {
    playing_ = false;
    dependencies_.clock->stop();
    if (tickTimer_) tickTimer_->stop();
    if (!release) {
        pauseAllPlayers();
        notify();
        return;
    }
    // Raised before waiting, so that a running pass stops at its next clip and no new one starts.
    // seekPreview and togglePreviewPlayback lower it again.
    released_ = true;
    whenSyncDone([this] {
        pauseAllPlayers();
        disposePreviewPlayers();
        notify();
    });
}

void PreviewController::seekPreview(qint64 ms) {
    released_ = false;
    setPosition(std::clamp<qint64>(ms, 0, timelineDuration(document_)));
    // Makes the pass seek the players under the playhead even when the position has not changed.
    ++seekGeneration_;
    // Playback counts from this base plus the elapsed time, so both start afresh together;
    // otherwise the next tick would add the time played before the seek.
    clockBaseMs_ = position_;
    if (dependencies_.clock->isRunning()) dependencies_.clock->restart();
    refreshPreview();
    notify();
}

void PreviewController::togglePreviewPlayback() {
    if (playing_) {
        stopPreview();
        return;
    }
    if (document_.clips().empty()) return;
    released_ = false;
    rate_ = 1.0;
    if (position_ >= timelineDuration(document_)) seekPreview(0);
    // playing_ is still false here, so this pass opens and positions the players without starting
    // them.
    syncPreviewPlayers();
    whenSyncDone([this] { startPlayback(); });
}

void PreviewController::startPlayback() {
    // The call may have waited in syncDone_ while the controller was disposed.
    if (disposed_) return;
    playing_ = true;
    clockBaseMs_ = position_;
    dependencies_.clock->restart();
    if (tickTimer_) tickTimer_->stop();
    tickTimer_ = dependencies_.makeTimer();
    tickTimer_->start(kPlaybackTickMs, [this] { advancePreviewClock(); });
    refreshPreview();
    notify();
}

void PreviewController::advancePreviewClock() {
    const qint64 duration = timelineDuration(document_);
    // The position comes from the clock and not from a count of ticks, so late ticks lose no time:
    // base 2000 ms with 1000 ms elapsed at rate 2 gives 4000 ms.
    const qint64 reached =
        clockBaseMs_ + std::llround(static_cast<double>(dependencies_.clock->elapsedMs()) * rate_);
    setPosition(std::clamp<qint64>(reached, 0, duration));
    refreshPreview();
    if (reached >= duration) stopPreview();
}

void PreviewController::setPreviewRate(double rate) {
    if (playing_) {
        // Moves the base to the current playhead, so that the new rate applies only to the time
        // from here on.
        clockBaseMs_ = position_;
        dependencies_.clock->restart();
    }
    rate_ = rate;
    const auto entries = players_;
    for (const auto& entry : entries) entry.second->player->setRate(rate);
    notify();
}

void PreviewController::stepPreviewByFrames(int frames) {
    stopPreview();
    // Rounds because frame times are not whole milliseconds: frame 31 is stored as 1033 ms, which
    // truncation would read as frame 30, and a step forward would stay put.
    const qint64 frame = std::llround(static_cast<double>(position_) * kFramesPerSecond / 1000.0);
    seekPreview(std::llround(static_cast<double>(frame + frames) * 1000.0 / kFramesPerSecond));
}

void PreviewController::setPreviewResolutionScale(double factor) {
    if (disposed_) return;
    // Kept for players opened later, which syncClip sizes from it.
    resolutionFactor_ = factor;
    const auto entries = players_;
    for (const auto& entry : entries)
        if (entry.second->hasVideoOutput()) setVideoSize(*entry.second);
    notify();
}

void PreviewController::disposePreviewController() {
    if (disposed_) return;
    // Set first, which silences notify() and ends a running pass early; the players go only once
    // that pass has returned, because syncClip may still be using one.
    disposed_ = true;
    if (tickTimer_) tickTimer_->stop();
    dependencies_.clock->stop();
    whenSyncDone([this] { disposePreviewPlayers(); });
}

}  // namespace kavro
