/*
 * Drives the preview through seeks, play presses and reloads, and checks which players it opens,
 * positions, reuses and drops. Time is set by hand: a test writes clock_->elapsed and fires the
 * last timer made, so each expected position follows from the numbers in the test. journal_
 * records what the players did and counts those created and alive. Players leave pool_ before they
 * are destroyed, so the checks of journal_->alive come after flushDisposals(). Clip times are in
 * milliseconds, player positions in microseconds.
 */
#include "workspace/monitor/tests/preview_fixture.h"

namespace kavro {
namespace {

using PreviewPlayersTest = PreviewFixture;

TEST_F(PreviewPlayersTest, NeighbouringCutsOfOneFileShareOnePlayerWithoutReopening) {
    // The arguments after the media id are the place on the timeline, then the source start and
    // end: c2 covers 1000 .. 2000 of the timeline and shows its file from 4000.
    load({mediaClip("c1", "shared", 0, 0, 1000), mediaClip("c2", "shared", 1000, 4000, 5000),
          mediaClip("c3", "other", 2000, 0, 1000)});
    preview_->seekPreview(500);
    EXPECT_EQ(journal_->count("open"), 1);
    EXPECT_EQ(playerOf("c1").positionUs(), 500'000);

    preview_->seekPreview(1200);
    EXPECT_EQ(journal_->created, 1);
    EXPECT_EQ(journal_->count("open"), 1);
    // The single entry has moved from c1's id to c2's. 1200 lies 200 ms into c2, so the source
    // time is 4000 + 200 = 4200 ms.
    ASSERT_EQ(pool_->players().size(), 1u);
    EXPECT_EQ(pool_->players()[0].first, "c2");
    EXPECT_EQ(playerOf("c2").positionUs(), 4'200'000);

    // A cut to another file opens it in a new player and positions it; the old one stays a spare.
    preview_->seekPreview(2300);
    EXPECT_EQ(journal_->count("open"), 2);
    EXPECT_EQ(playerOf("c3").positionUs(), 300'000);
    EXPECT_EQ(pool_->players().size(), 2u);
}

TEST_F(PreviewPlayersTest, AtMostTwoSparePlayersStayBesideTheActiveOnes) {
    std::vector<TimelineClip> clips;
    for (int i = 0; i < 5; ++i)
        clips.push_back(mediaClip("c" + std::to_string(i), "media" + std::to_string(i), i * 1000, 0, 1000));
    load(clips);
    // The clips lie end to end and each seek lands 10 ms into one of them, so one player is active
    // at a time and three entries mean that one plus two spares.
    for (int i = 0; i < 5; ++i) {
        preview_->seekPreview(i * 1000 + 10);
        EXPECT_LE(pool_->players().size(), 3u) << i;
    }
    flushDisposals();
    // Five files took five players; with three kept, exactly two must be gone.
    EXPECT_EQ(journal_->alive, 3);
    EXPECT_EQ(journal_->count("disposed"), 2);
    // The oldest players went first.
    EXPECT_EQ(journal_->count("p1 disposed"), 1);
    EXPECT_EQ(journal_->count("p2 disposed"), 1);
}

TEST_F(PreviewPlayersTest, ASeekDuringAPassMakesOneMorePassAtTheNewPosition) {
    load({mediaClip("c1", "a", 0, 0, 1000), mediaClip("c2", "b", 1000, 0, 1000)});
    // Runs inside the opening of a player, while the pass for 1200 is still under way, so
    // seekPreview is entered again before the outer call returns.
    journal_->duringOpen = [this] { preview_->seekPreview(500); };
    const int seeksBefore = journal_->count("p1 seek");
    preview_->seekPreview(1200);
    EXPECT_FALSE(preview_->isSyncing());
    // The inner seek was asked for last and wins over the outer 1200. A single further seek of p1
    // shows that the request led to one pass at 500, not several.
    EXPECT_EQ(preview_->position(), 500);
    EXPECT_EQ(journal_->count("p1 seek"), seeksBefore + 1);
    EXPECT_EQ(playerOf("c1").positionUs(), 500'000);
}

TEST_F(PreviewPlayersTest, DisposalDuringAPassWaitsForItAndThenDropsEveryPlayer) {
    // Both clips cover 1000 .. 2000, so the pass at 1100 has two players to prepare and can be
    // stopped between them.
    load({mediaClip("c1", "a", 1000, 0, 1000), mediaClip("c2", "b", 1000, 0, 1000, ClipKind::audio)});
    // No count of notifications equals -1, so the last check also fails if the hook never ran.
    int notificationsAtDisposal = -1;
    journal_->duringOpen = [&] {
        playback_->disposePreviewController();
        notificationsAtDisposal = notifications_;
        EXPECT_FALSE(pool_->players().empty());  // still in use by the running pass
    };
    preview_->seekPreview(1100);
    EXPECT_TRUE(pool_->players().empty());
    EXPECT_EQ(journal_->count("p2"), 0);  // the pass ended before the second clip
    flushDisposals();
    EXPECT_EQ(journal_->alive, 0);
    // Nothing may be notified once disposal was asked for, even though the pass finishes later.
    EXPECT_EQ(notifications_, notificationsAtDisposal);
}

TEST_F(PreviewPlayersTest, PausedPlayersAreSeekedOnlyWhenTheGenerationMoves) {
    load({mediaClip("c1", "a", 0, 0, 2000)});
    preview_->seekPreview(100);
    // Counts are taken after the first seek and compared as differences, so the seeks made while
    // setting up do not matter.
    const int seeks = journal_->count("seek");
    const std::int64_t generation = preview_->seekGeneration();

    // Trimming the end keeps the generation: the paused player is left alone.
    load({mediaClip("c1", "a", 0, 0, 1800)});
    EXPECT_EQ(preview_->seekGeneration(), generation);
    EXPECT_EQ(journal_->count("seek"), seeks);

    // Slipping the source start raises it once, and the player is positioned again.
    load({mediaClip("c1", "a", 0, 300, 2100)});
    EXPECT_EQ(preview_->seekGeneration(), generation + 1);
    EXPECT_EQ(journal_->count("seek"), seeks + 1);
    // The playhead has stayed at 100, so the source time is now 300 + 100 = 400 ms.
    EXPECT_EQ(playerOf("c1").positionUs(), 400'000);
}

TEST_F(PreviewPlayersTest, APlayingPlayerIsSeekedAgainOnlyWhenItDriftsBeyondHalfASecond) {
    load({mediaClip("c1", "a", 0, 0, 10000)});
    playback_->togglePreviewPlayback();
    ASSERT_TRUE(preview_->isPlaying());
    const int seeks = journal_->count("seek");
    // The player is held at source 0 while the clock runs ahead. A gap of 400 ms is tolerated; at
    // 600 ms the limit of 500 is passed and the player is put at 600'000 µs.
    clock_->elapsed = 400;
    playerOf("c1").advanceTo(0);
    timers_.made.back()->fire();
    EXPECT_EQ(journal_->count("seek"), seeks);
    clock_->elapsed = 600;
    timers_.made.back()->fire();
    EXPECT_EQ(journal_->count("seek"), seeks + 1);
    EXPECT_EQ(playerOf("c1").positionUs(), 600'000);
}

TEST_F(PreviewPlayersTest, VolumeFollowsTheClipGainAtThePlayheadAndTheTrackMute) {
    auto quiet = mediaClip("c1", "a", 0, 0, 4000);
    quiet.volume = 0.5;
    quiet.fadeInMs = 1000;
    auto mutedSound = mediaClip("c2", "b", 0, 0, 4000, ClipKind::audio);
    std::vector<double> askedAt;
    // A plain linear fade in place of the real gain: t / fadeInMs, capped at 1.0. It also notes
    // the times it is asked for, to show that the playhead's time is passed in.
    gain = [&](const TimelineClip& clip, double t) {
        askedAt.push_back(t);
        return clip.fadeInMs > 0 ? std::min(1.0, t / static_cast<double>(clip.fadeInMs)) : 1.0;
    };
    auto tracks =
        std::vector<TimelineTrack>{{"v1", "V1", TrackKind::video}, {"a1", "A1", TrackKind::audio, true}};
    load({quiet, mutedSound}, tracks);
    preview_->seekPreview(250);
    // Clip volume × gain × 100: 0.5 × 250 / 1000 × 100 = 12.5.
    EXPECT_DOUBLE_EQ(playerOf("c1").volume(), 12.5);
    EXPECT_DOUBLE_EQ(playerOf("c2").volume(), 0.0);
    EXPECT_EQ(askedAt.back(), 250.0);
    preview_->seekPreview(3000);
    // 3000 / 1000 is capped at 1.0, which leaves the clip's own 0.5 × 100.
    EXPECT_DOUBLE_EQ(playerOf("c1").volume(), 50.0);
}

TEST_F(PreviewPlayersTest, AMissingFileIsReportedAndTheOtherClipsStillPlay) {
    // Two ways to be missing: "gone" has a path with no file made for it, while c3's media id has
    // no path at all. c3 sits on v2 because it covers the same time as c1.
    MediaPaths paths{{"gone", folder_.filePath("gone.mp4")}, {"here", mediaFile("here.mp4")}};
    load({mediaClip("c1", "gone", 0, 0, 1000), mediaClip("c2", "here", 0, 0, 1000, ClipKind::audio),
          copyClipWith(mediaClip("c3", "unlinked", 0, 0, 1000), {.trackId = "v2"})},
         paths);
    preview_->seekPreview(10);
    EXPECT_EQ(pool_->errorText(), kMediaToRelinkText);
    EXPECT_EQ(journal_->count("open " + folder_.filePath("here.mp4").toStdString()), 1);
    EXPECT_EQ(pool_->playerFor("c3"), nullptr);

    // With the missing clips off the timeline the error must go away by itself.
    load({mediaClip("c2", "here", 0, 0, 1000, ClipKind::audio)}, paths);
    EXPECT_FALSE(pool_->errorText().has_value());
}

TEST_F(PreviewPlayersTest, APlayerThatFailsShowsThePlaybackError) {
    load({mediaClip("c1", "a", 0, 0, 1000)});
    preview_->seekPreview(10);
    // The signal is emitted by hand after the seek, so the error comes from the player's report
    // and not from a missing file.
    emit playerOf("c1").failed();
    EXPECT_EQ(pool_->errorText(), kPlaybackUnavailableText);
}

TEST_F(PreviewPlayersTest, SoundClipsGetNoVideoOutputAndPlayersNeverCrossKinds) {
    // Two media items of one file: one as a picture, one as a sound.
    const QString file = mediaFile("same.mp4");
    // The clips follow each other, so the first player is free when the sound starts. If the file
    // alone decided, it would be reused and only one player created.
    load({mediaClip("v", "picture", 0, 0, 1000), mediaClip("s", "sound", 1000, 0, 1000, ClipKind::audio)},
         MediaPaths{{"picture", file}, {"sound", file}});
    preview_->seekPreview(10);
    EXPECT_TRUE(pool_->playerFor("v")->hasVideoOutput());
    preview_->seekPreview(1010);
    EXPECT_FALSE(pool_->playerFor("s")->hasVideoOutput());
    EXPECT_EQ(journal_->created, 2);
}

TEST_F(PreviewPlayersTest, TheClockMovesThePlayheadByTheRateAndStopsAtTheEnd) {
    load({mediaClip("c1", "a", 0, 0, 3000)});
    playback_->togglePreviewPlayback();
    FakeTimer& tick = *timers_.made.back();
    EXPECT_EQ(tick.interval, kPlaybackTickMs);
    playback_->setPreviewRate(2.0);
    EXPECT_EQ(playerOf("c1").rate(), 2.0);
    // 1000 ms at rate 2.0 moves the playhead to 2000. At 1600 ms it would reach 3200, past the
    // clip's end, so it is held at 3000 and playback stops.
    clock_->elapsed = 1000;
    tick.fire();
    EXPECT_EQ(preview_->position(), 2000);
    clock_->elapsed = 1600;
    tick.fire();
    EXPECT_EQ(preview_->position(), 3000);
    EXPECT_FALSE(preview_->isPlaying());
    EXPECT_FALSE(tick.isActive());
    EXPECT_FALSE(playerOf("c1").isPlaying());

    // Play from the end starts again from 0, at normal speed.
    playback_->togglePreviewPlayback();
    EXPECT_TRUE(preview_->isPlaying());
    EXPECT_EQ(preview_->position(), 0);
    EXPECT_EQ(preview_->rate(), 1.0);
    EXPECT_TRUE(playerOf("c1").isPlaying());
}

TEST_F(PreviewPlayersTest, ASeekWhilePlayingGoesOnFromTheNewTime) {
    load({mediaClip("c1", "a", 0, 0, 10000)});
    playback_->togglePreviewPlayback();
    // The reference stays on the timer made by this play press, which goes on serving after the
    // seek.
    FakeTimer& tick = *timers_.made.back();
    clock_->elapsed = 1000;
    tick.fire();
    ASSERT_EQ(preview_->position(), 1000);
    const auto generation = preview_->seekGeneration();
    preview_->seekPreview(6000);
    EXPECT_EQ(preview_->seekGeneration(), generation + 1);
    EXPECT_EQ(clock_->elapsed, 0);  // the clock starts again from the new time
    EXPECT_TRUE(preview_->isPlaying());
    EXPECT_EQ(playerOf("c1").positionUs(), 6000000);
    // Counted from the seek: 6000 + 500.
    clock_->elapsed = 500;
    tick.fire();
    EXPECT_EQ(preview_->position(), 6500);
}

TEST_F(PreviewPlayersTest, PlayWithoutClipsDoesNothing) {
    playback_->togglePreviewPlayback();
    EXPECT_FALSE(preview_->isPlaying());
    // Not even an idle timer is made when there is nothing to play.
    EXPECT_TRUE(timers_.made.empty());
}

TEST_F(PreviewPlayersTest, SeeksAndFrameStepsStayOnTheTimeline) {
    load({mediaClip("c1", "a", 0, 0, 5000)});
    // Targets outside 0 .. 5000 are brought to the nearer end, and a step back from 0 stays there.
    preview_->seekPreview(-20);
    EXPECT_EQ(preview_->position(), 0);
    playback_->stepPreviewByFrames(-1);
    EXPECT_EQ(preview_->position(), 0);
    preview_->seekPreview(99999);
    EXPECT_EQ(preview_->position(), 5000);
    preview_->seekPreview(1000);
    playback_->stepPreviewByFrames(1);
    // One frame is a thirtieth of a second, 33.3 ms, and positions are whole milliseconds: 1033
    // forward, 967 back.
    EXPECT_EQ(preview_->position(), 1033);
    preview_->seekPreview(1000);
    playback_->stepPreviewByFrames(-1);
    EXPECT_EQ(preview_->position(), 967);
}

TEST_F(PreviewPlayersTest, TheResolutionFactorSizesEveryVideoOutputNowAndLater) {
    load({mediaClip("c1", "a", 0, 0, 1000), mediaClip("c2", "b", 1000, 0, 1000)});
    preview_->seekPreview(10);
    EXPECT_EQ(playerOf("c1").videoSize(), QSize(1920, 1080));
    playback_->setPreviewResolutionScale(0.25);
    EXPECT_EQ(playerOf("c1").videoSize(), QSize(480, 270));
    // c2 first comes under the playhead after the factor was set, so its output must take over the
    // stored 0.25: 1920 × 0.25 by 1080 × 0.25.
    preview_->seekPreview(1010);
    EXPECT_EQ(playerOf("c2").videoSize(), QSize(480, 270));
}

TEST_F(PreviewPlayersTest, ReleasingDropsThePlayersUntilTheNextSeek) {
    load({mediaClip("c1", "a", 0, 0, 1000)});
    playback_->togglePreviewPlayback();
    bool settled = false;
    // The callback must have run by the time stopPreview returns, and only after the pool was
    // emptied; settled stays false otherwise.
    playback_->stopPreview(true, [&] { settled = pool_->players().empty(); });
    EXPECT_TRUE(settled);
    EXPECT_TRUE(preview_->isReleased());
    EXPECT_FALSE(preview_->isPlaying());
    EXPECT_FALSE(clock_->running);
    EXPECT_FALSE(timers_.made.back()->isActive());
    // A refresh alone must not bring players back while released; a seek does.
    preview_->refreshPreview();
    EXPECT_TRUE(pool_->players().empty());
    preview_->seekPreview(20);
    EXPECT_EQ(pool_->players().size(), 1u);
    flushDisposals();
    EXPECT_EQ(journal_->alive, 1);
}

}  // namespace
}  // namespace kavro
