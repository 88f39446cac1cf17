/*
 * Checks when a new timeline makes the preview seek, move its playhead or sync its players. Each
 * call to setPreviewTimeline hands over a document and the media paths, and what happens depends
 * on how the document differs from the one before. A seek shows as a step of seekGeneration, a
 * playhead move as positionChanged, and a sync as a pass counted by the fake.
 */
#include "workspace/editor/preview_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "document/tests/document_builders.h"

namespace kavro {
namespace {

TimelineDocument withFirstClip(const TimelineDocument& document, const ClipChanges& changes) {
    const auto& clips = document.clips();
    return copyTimelineWith(document, {.clips = clips.replacedAt(0, copyClipWith(clips[0], changes))});
}

class CountingSync final : public PreviewPlayerSync {
public:
    void syncPreviewPlayers(PreviewController& preview) override {
        ++passes;
        // Reads the flag during the pass, which shows that the preview is marked stale before the
        // players are synced.
        staleSeen = preview.isStale();
    }
    int passes = 0;
    bool staleSeen = false;
};

TEST(PreviewController, OnlyMovedClipsMakeThePlayersSeekOncePerUpdate) {
    PreviewController preview;
    const TimelineDocument document = test::simpleParts().build();
    preview.setPreviewTimeline(document, {});
    const std::int64_t start = preview.seekGeneration();
    // A new end or volume leaves the media frame under a given time the same; a new track, place
    // or source start does not, so the players must seek. The last case keeps the length and
    // shifts the source by only 10 ms.
    struct Case {
        ClipChanges changes;
        std::int64_t expected;
    } cases[] = {
        {{.endMs = 3000}, 0},
        {{.volume = 0.5}, 0},
        {{.trackId = "v2", .atMs = 8000}, 1},
        {{.startMs = 10, .endMs = 4010}, 1},
    };
    for (const auto& c : cases) {
        const std::int64_t before = preview.seekGeneration();
        preview.setPreviewTimeline(withFirstClip(document, c.changes), {});
        EXPECT_EQ(preview.seekGeneration() - before, c.expected);
        preview.setPreviewTimeline(document, {});
    }
    const auto moveAll =
        document.clips().transformed([](const TimelineClip& c) -> std::optional<TimelineClip> {
            return copyClipWith(c, {.atMs = c.atMs + 100000});
        });
    const std::int64_t before = preview.seekGeneration();
    preview.setPreviewTimeline(copyTimelineWith(document, {.clips = moveAll}), {});
    EXPECT_EQ(preview.seekGeneration() - before, 1);
    EXPECT_GT(preview.seekGeneration(), start);
}

TEST(PreviewController, ThePlayheadStaysInsideTheTimeline) {
    PreviewController preview;
    const TimelineDocument document = test::simpleParts().build();
    preview.setPreviewTimeline(document, {});
    preview.setPosition(6500);
    QSignalSpy moved(&preview, &PreviewController::positionChanged);
    const auto& clips = document.clips();
    preview.setPreviewTimeline(copyTimelineWith(document, {.clips = clips.removedAt(1)}), {});
    // Without c2 the timeline ends at 6000, so the playhead at 6500 is pulled back to that end.
    EXPECT_EQ(preview.position(), 6000);
    EXPECT_EQ(moved.count(), 1);
    preview.setPreviewTimeline(copyTimelineWith(document, {.clips = SharedList<TimelineClip>{}}), {});
    EXPECT_EQ(preview.position(), 0);
}

TEST(PreviewController, KeepsItsOwnCopyOfTheMediaPathsAndResyncsUnlessReleased) {
    auto sync = std::make_shared<CountingSync>();
    PreviewController preview(sync);
    MediaPaths paths{{"m1", "/media/a.mp4"}};
    const TimelineDocument document = test::simpleParts().build();
    preview.setPreviewTimeline(document, paths);
    paths.insert("m2", "/media/b.mp4");
    EXPECT_EQ(preview.mediaPaths().size(), 1);
    EXPECT_EQ(sync->passes, 1);
    EXPECT_TRUE(sync->staleSeen);
    // Once released, the preview still takes over the new paths, but it syncs no players and is
    // not marked stale.
    preview.setReleased(true);
    preview.setStale(false);
    preview.setPreviewTimeline(document, paths);
    EXPECT_EQ(sync->passes, 1);
    EXPECT_FALSE(preview.isStale());
    EXPECT_EQ(preview.mediaPaths().size(), 2);
}

}  // namespace
}  // namespace kavro
