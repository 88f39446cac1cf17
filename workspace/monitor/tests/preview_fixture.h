/*
 * Gives tests a preview controller and its playback over a shared pool of fake players, with time
 * and timers moved by hand. Loading a list of clips creates an empty file for each linked asset
 * and hands the timeline and the paths to the preview. Tests then reach the fakes through the
 * pool, the journal and the clock, and count change signals. Teardown releases the objects in
 * order and runs their deferred deletions.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/test_application.h"
#include "workspace/monitor/preview_playback.h"
#include "workspace/monitor/tests/fake_media_player.h"
#include "workspace/monitor/tests/fake_timing.h"

namespace kavro {

inline TimelineClip mediaClip(std::string id, std::string assetId, std::int64_t atMs, std::int64_t startMs,
                              std::int64_t endMs, ClipKind kind = ClipKind::video) {
    TimelineClip clip;
    clip.id = std::move(id);
    clip.assetId = std::move(assetId);
    // Copied from clip.id, since the parameter id was moved from above.
    clip.label = clip.id;
    clip.kind = kind;
    clip.trackId = kind == ClipKind::audio ? "a1" : "v1";
    clip.atMs = atMs;
    clip.startMs = startMs;
    clip.endMs = endMs;
    return clip;
}

// A preview over fake players, a hand-moved clock and hand-fired timers, with media files that
// exist (empty) in a temporary folder.
class PreviewFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureTestApplication<QCoreApplication>(); }

    PreviewFixture() {
        auto clock = std::make_unique<FakeClock>();
        // The preview takes ownership of the clock, so this raw pointer is good only while
        // preview_ lives.
        clock_ = clock.get();
        // The gain lambda goes through this and looks up the gain member at each call, so a test
        // may replace that function after the pool is built.
        pool_ = std::make_shared<PreviewPlayerPool>(
            [journal = journal_](bool withVideo, const VideoOutputConfiguration&) {
                return std::make_unique<FakeMediaPlayer>(journal, withVideo);
            },
            [this](const TimelineDocument&, const TimelineClip& clip, double timeMs) {
                return gain(clip, timeMs);
            });
        preview_ = std::make_unique<PreviewController>(pool_, std::move(clock));
        playback_ = std::make_unique<PreviewPlayback>(*preview_, *pool_, timers_.factory());
        // Connected last, so signals raised during construction are not counted. All three sources
        // share one counter, and one action may raise it more than once.
        QObject::connect(pool_.get(), &PreviewPlayerPool::changed, [this] { ++notifications_; });
        QObject::connect(playback_.get(), &PreviewPlayback::changed, [this] { ++notifications_; });
        QObject::connect(preview_.get(), &PreviewController::changed, [this] { ++notifications_; });
    }

    // The playback refers to the preview and the pool, so it goes first. The flush comes last, to
    // run the deletions these resets may have posted.
    ~PreviewFixture() override {
        playback_.reset();
        preview_.reset();
        pool_.reset();
        flushDisposals();
    }

    QString mediaFile(const QString& name) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        // Opening for writing creates the file; it stays empty and is closed when the QFile goes
        // out of scope.
        file.open(QIODevice::WriteOnly);
        return path;
    }

    void load(std::vector<TimelineClip> clips, std::vector<TimelineTrack> tracks = {}) {
        MediaPaths paths;
        // A clip without an asset, or with the asset id "unlinked", gets no path, which lets a
        // test load a clip whose media is missing.
        for (const auto& clip : clips)
            if (!clip.assetId.empty() && clip.assetId != "unlinked")
                paths.insert(QString::fromStdString(clip.assetId),
                             mediaFile(QString::fromStdString(clip.assetId)));
        // The clips are moved only now, after the loop has read their asset ids.
        load(std::move(clips), paths, std::move(tracks));
    }

    void load(std::vector<TimelineClip> clips, const MediaPaths& paths,
              std::vector<TimelineTrack> tracks = {}) {
        const auto document = tracks.empty() ? buildTimelineDocument(std::move(clips))
                                             : buildTimelineDocument(std::move(clips), std::move(tracks));
        preview_->setPreviewTimeline(document, paths);
    }

    FakeMediaPlayer& playerOf(const std::string& clipId) {
        auto entry = pool_->playerFor(clipId);
        EXPECT_TRUE(entry) << clipId;
        // The cast holds because the pool's factory makes nothing but FakeMediaPlayer.
        return static_cast<FakeMediaPlayer&>(*entry->player);
    }

    // deleteLater() waits for an event loop, and the fixture runs none, so the posted deletions
    // are delivered by hand.
    static void flushDisposals() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::function<double(const TimelineClip&, double)> gain = [](const TimelineClip&, double) { return 1.0; };
    // Initialised before the constructor body runs, where the player factory copies the pointer;
    // tests and fake players thus share one journal.
    std::shared_ptr<PlayerJournal> journal_ = std::make_shared<PlayerJournal>();
    FakeTimers timers_;
    FakeClock* clock_ = nullptr;
    std::shared_ptr<PreviewPlayerPool> pool_;
    std::unique_ptr<PreviewController> preview_;
    std::unique_ptr<PreviewPlayback> playback_;
    int notifications_ = 0;
    QTemporaryDir folder_;
};

}  // namespace kavro
