/*
 * Plays a graded three-layer montage through the preview's players and measures what reaches an
 * off-screen canvas. Nested event loops drive it: a new player frame or playhead position requests
 * a paint, the paint pulls each layer's picture and reads its frame number, and the numbers become
 * the counts of shown and missed frames. The players must hold their first frames before counting
 * and measuring begin, so start-up stays out of the figures.
 */
#include "bench/real_playback_montage.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "bench/numbered_test_clips.h"
#include "platform/player/mpv_player.h"
#include "workspace/monitor/preview_picture_source.h"
#include "workspace/monitor/preview_playback.h"
#include "workspace/painters/monitor/monitor_composition_painter.h"

namespace kavro::bench {
namespace {

constexpr double kPreviewResolution = 0.5;
const QSize kCanvas(960, 540);
constexpr int kFirstFramesTimeoutMs = 60'000;
constexpr ColorGrade kGrade{.contrast = 0.3, .saturation = 0.4, .temperature = 0.5};

TimelineClip layer(int index, double scale) {
    TimelineClip clip;
    // Index 0 gives "layer-0", "clip-0" and "v1". The asset id must match the keys of
    // mediaPathsOf, and note() looks up "layer-0" for the lag.
    clip.id = clip.label = "layer-" + std::to_string(index);
    clip.assetId = "clip-" + std::to_string(index);
    clip.trackId = "v" + std::to_string(index + 1);
    clip.atMs = 0;
    clip.endMs = 12'000;
    clip.scale = scale;
    return clip;
}

// A full-frame graded clip under two smaller ones, the three playing from their start at once.
TimelineDocument threeLayerMontage() {
    TimelineClip bottom = layer(0, 1.0);
    bottom.grade = kGrade;
    const std::vector<TimelineTrack> tracks{{"v1", "V1", TrackKind::video},
                                            {"v2", "V2", TrackKind::video},
                                            {"v3", "V3", TrackKind::video},
                                            {"a1", "A1", TrackKind::audio}};
    return buildTimelineDocument({bottom, layer(1, 0.7), layer(2, 0.4)}, tracks);
}

MediaPaths mediaPathsOf(const QStringList& clips) {
    MediaPaths paths;
    for (int index = 0; index < clips.size(); ++index)
        paths.insert(QString("clip-%1").arg(index), clips[index]);
    return paths;
}

std::shared_ptr<PreviewPlayerPool> editorPlayers() {
    return std::make_shared<PreviewPlayerPool>(
        [](bool withVideo, const VideoOutputConfiguration& configuration) -> std::unique_ptr<MediaPlayer> {
            // droppedByPlayers counts on this concrete type when it casts the pool's players.
            return std::make_unique<MpvPlayer>(MpvPlayerOptions{withVideo, configuration, {}});
        });
}

// The monitor's canvas off screen: redrawn once the event loop comes round after a frame arrived or
// the playhead moved, as a widget's update() would, with the graded frames kept between paints. It
// notes which frame of each layer every paint composed.
class OffscreenMonitor : public QObject {
public:
    OffscreenMonitor(const PreviewController& preview, const PreviewPlayerPool& players)
        : preview_(preview),
          pictures_(preview, players),
          canvas_(kCanvas, QImage::Format_ARGB32_Premultiplied) {}

    // Merges requests: if three players deliver frames before the event loop comes round, one
    // paint serves them all.
    void requestPaint() {
        if (paintRequested_) return;
        paintRequested_ = true;
        QMetaObject::invokeMethod(
            this, [this] { paint(); }, Qt::QueuedConnection);
    }

    // Leaves framesShown_ and lastComposed_ alone. Frames painted while waiting, such as frame 0,
    // still count as shown, and a first paint that repeats the previous pictures does not count as
    // new.
    void startCounting() {
        newPictures_ = 0;
        lagsMs_.clear();
        counting_ = true;
    }

    int newPictures() const { return newPictures_; }
    const std::map<std::string, std::set<int>>& framesShown() const { return framesShown_; }
    const std::vector<double>& lagsMs() const { return lagsMs_; }

private:
    void paint() {
        // Cleared before painting, so a request that arrives during the paint queues another one
        // instead of being lost.
        paintRequested_ = false;
        std::map<std::string, int> composed;
        MonitorCompositionPainter composition;
        composition.document = &preview_.document();
        composition.playheadMs = preview_.position();
        composition.gradedPictures = &graded_;
        composition.pictures = [&](const TimelineClip& clip) {
            QImage picture = pictures_.pictureOf(clip);
            // The number is read from the source picture, before the painter scales it or another
            // layer covers its corner.
            composed[clip.id] = frameNumberShownIn(picture);
            return picture;
        };
        canvas_.fill(Qt::black);
        QPainter painter(&canvas_);
        composition.paint(painter, QSizeF(canvas_.size()));
        note(composed, composition.playheadMs);
    }

    void note(const std::map<std::string, int>& composed, qint64 playheadMs) {
        // Compares all layers at once: going from frames 10, 10, 10 to 11, 10, 10 is one new
        // picture, and so is a change in all three. A repaint with the same numbers is none, which
        // keeps it out of the lags too.
        const bool newPicture = composed != lastComposed_;
        lastComposed_ = composed;
        for (const auto& [clipId, frame] : composed)
            if (frame >= 0) framesShown_[clipId].insert(frame);
        if (!counting_ || !newPicture) return;
        ++newPictures_;
        const auto bottom = composed.find("layer-0");
        // With the playhead at 5000 ms and frame 148 showing, the lag is 5000 - 4933.3 = 66.7 ms.
        // It is negative when the frame is ahead of the playhead.
        if (bottom != composed.end() && bottom->second >= 0)
            lagsMs_.push_back(playheadMs - bottom->second * 1000.0 / kNumberedClipFramesPerSecond);
    }

    // Held by reference, so the controller must outlive this object.
    const PreviewController& preview_;
    PreviewPictureSource pictures_;
    GradedPictureCache graded_;
    QImage canvas_;
    bool paintRequested_ = false;
    bool counting_ = false;
    std::map<std::string, int> lastComposed_;
    std::map<std::string, std::set<int>> framesShown_;
    int newPictures_ = 0;
    std::vector<double> lagsMs_;
};

bool everyPlayerHasAFrame(const PreviewPlayerPool& players, std::size_t expected) {
    // Without this check an empty or half-filled pool would pass, as the loop below only sees the
    // players already there.
    if (players.players().size() < expected) return false;
    for (const auto& entry : players.players())
        if (entry.second->player->currentFrame().isNull()) return false;
    return true;
}

void awaitFirstFrames(const PreviewPlayerPool& players, std::size_t expected) {
    QEventLoop loop;
    QObject::connect(&players, &PreviewPlayerPool::frameChanged, &loop, [&] {
        if (everyPlayerHasAFrame(players, expected)) loop.quit();
    });
    QTimer::singleShot(kFirstFramesTimeoutMs, &loop, [&] { loop.exit(1); });
    // Checks before entering the loop, because frames that are already there may bring no further
    // signal to end it. A non-zero exit code can only come from the timeout.
    if (!everyPlayerHasAFrame(players, expected) && loop.exec() != 0)
        throw std::runtime_error("the players showed no first frame");
}

// Expects playback to be stopped, since it toggles it. The loop ends at the first position at or
// past `montageMs`, so the montage must reach that far; its layers end at 12,000 ms.
void playUntil(PreviewPlayback& playback, std::int64_t montageMs) {
    QEventLoop loop;
    QObject::connect(&playback.preview(), &PreviewController::positionChanged, &loop, [&](qint64 ms) {
        if (ms >= montageMs) loop.quit();
    });
    playback.togglePreviewPlayback();
    loop.exec();
}

// The frame numbers each layer's player drew, by clip id.
std::shared_ptr<std::map<std::string, std::set<int>>> noteFramesDrawn(const PreviewPlayerPool& players) {
    auto drawn = std::make_shared<std::map<std::string, std::set<int>>>();
    for (const auto& [clipId, entry] : players.players()) {
        // The frame already held was drawn before the connection below exists, so it is noted by
        // hand.
        MediaPlayer* player = entry->player;
        (*drawn)[clipId].insert(frameNumberShownIn(player->currentFrame()));
        QObject::connect(player, &MediaPlayer::frameChanged, player, [drawn, clipId = clipId, player] {
            (*drawn)[clipId].insert(frameNumberShownIn(player->currentFrame()));
        });
    }
    // The connections share ownership of the map, so a frame that arrives after the caller has let
    // go of it still has somewhere to be noted.
    return drawn;
}

std::int64_t droppedByPlayers(const PreviewPlayerPool& players) {
    std::int64_t dropped = 0;
    for (const auto& entry : players.players())
        if (const auto* player = qobject_cast<const MpvPlayer*>(entry.second->player))
            dropped += player->droppedFrames();
    return dropped;
}

// Counts the gaps up to the last frame shown: for frames 0, 1, 3 and 4 that is 4 + 1 - 4 = 1
// missed. Frames after the last one shown are not counted.
int framesMissed(const std::map<std::string, std::set<int>>& framesShown) {
    int missed = 0;
    for (const auto& [clipId, frames] : framesShown)
        if (!frames.empty()) missed += *frames.rbegin() + 1 - static_cast<int>(frames.size());
    return missed;
}

}  // namespace

MontagePlayback playThreeLayerMontage(const QStringList& clips, std::int64_t montageMs) {
    const TimelineDocument document = threeLayerMontage();
    const auto players = editorPlayers();
    PreviewController preview(players);
    PreviewPlayback playback(preview, *players);
    // Declared after the controller and the pool, so it is destroyed before them.
    OffscreenMonitor monitor(preview, *players);
    QObject::connect(players.get(), &PreviewPlayerPool::frameChanged, &monitor,
                     [&] { monitor.requestPaint(); });
    QObject::connect(&preview, &PreviewController::positionChanged, &monitor,
                     [&] { monitor.requestPaint(); });
    playback.setPreviewResolutionScale(kPreviewResolution);
    preview.setPreviewTimeline(document, mediaPathsOf(clips));
    awaitFirstFrames(*players, document.clips().size());

    // Must follow the wait, as it connects only to players that are in the pool by now.
    const auto drawn = noteFramesDrawn(*players);
    MontagePlayback figures;
    monitor.startCounting();
    figures.cost = measure([&] { playUntil(playback, montageMs); });
    // Read before stopPreview, so that nothing the stop does enters the figure.
    figures.playersDropped = droppedByPlayers(*players);
    playback.stopPreview();
    figures.newPictures = monitor.newPictures();
    // The map iterates by clip id, so "layer-0" to "layer-2" come out bottom first.
    for (const auto& [clipId, frames] : monitor.framesShown())
        figures.framesShown.push_back(static_cast<int>(frames.size()));
    for (const auto& [clipId, frames] : *drawn)
        figures.framesDrawn.push_back(static_cast<int>(frames.size()));
    figures.framesMissed = framesMissed(monitor.framesShown());
    figures.medianLagMs = median(monitor.lagsMs());
    return figures;
}

}  // namespace kavro::bench
