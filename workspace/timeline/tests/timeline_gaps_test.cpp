/*
 * Checks how gaps are found on one track and closed across the montage. Each test builds a small
 * document, passes it to a free function and compares the gap, the new clip starts or the message
 * of the FormatError. A gap to select belongs to a single track, while the sweep removes the
 * stretches that no track covers.
 */
#include "workspace/timeline/timeline_gaps.h"

#include <gtest/gtest.h>

#include "document/format_error.h"
#include "document_builders.h"

namespace kavro {
namespace {

using test::clip;

// Both media last 100 s, far longer than the clips cut from them, so the clips' lengths stay
// within their sources.
TimelineDocument build(std::vector<TimelineClip> clips, std::vector<TimelineTrack> tracks = defaultTracks()) {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 100000), test::asset("s1", 100000, ClipKind::audio)};
    parts.clips = std::move(clips);
    parts.tracks = std::move(tracks);
    return parts.build();
}

// Starts come in document order, not sorted by time, so each expected list follows the order in
// which the test lists its clips.
std::vector<std::int64_t> starts(const TimelineDocument& document) {
    std::vector<std::int64_t> result;
    for (const TimelineClip& c : document.clips()) result.push_back(c.atMs);
    return result;
}

TEST(FindGapAt, FindsTheStretchBetweenClipsOfTheTrack) {
    const TimelineDocument document =
        build({clip("a", "m1", 1000, 1000, "v1"), clip("b", "m1", 3000, 1000, "v1"),
               clip("c", "m1", 2000, 500, "v2")});
    // A gap includes its start and excludes its end: 2000, where a ends, is in the gap, while
    // 1000, where a starts, is not. Past the last clip there is nothing to close up to, hence no
    // gap.
    EXPECT_EQ(findGapAt(document, "v1", 2500), (TimelineGap{"v1", 2000, 3000}));  // v2's clip does not count
    EXPECT_EQ(findGapAt(document, "v1", 500), (TimelineGap{"v1", 0, 1000}));      // before the first clip
    EXPECT_EQ(findGapAt(document, "v1", 2000), (TimelineGap{"v1", 2000, 3000}));  // a clip's end is free
    EXPECT_FALSE(findGapAt(document, "v1", 1000));                                // on a clip
    EXPECT_FALSE(findGapAt(document, "v1", 4500));                                // after the last clip
    EXPECT_FALSE(findGapAt(document, "a1", 10));                                  // an empty track
}

TEST(CloseAllGaps, MovesEveryClipByTheGapsBeforeIt) {
    const TimelineDocument closed = closeAllGaps(
        build({clip("a", "m1", 1000, 1000, "v1"), clip("s", "s1", 3000, 1000, "a1", ClipKind::audio)}));
    // The uncovered stretches are 0..1000 and 2000..3000. The first clip moves by 1000 and the
    // second by both, 3000 - 2000 = 1000, though they lie on different tracks.
    EXPECT_EQ(starts(closed), (std::vector<std::int64_t>{0, 1000}));
}

TEST(CloseAllGaps, ClipsInsideACoveredStretchKeepTheirPlacement) {
    // v1: 0..2000, 5000..6000; v2: 1000..3000 and 5500..5800 (inside the stretch covered from 5000).
    const TimelineDocument closed =
        closeAllGaps(build({clip("a", "m1", 0, 2000, "v1"), clip("b", "m1", 5000, 1000, "v1"),
                            clip("c", "m1", 1000, 2000, "v2"), clip("d", "m1", 5500, 300, "v2")}));
    // Together the tracks cover 0..3000 and 5000..6000, which leaves one gap of 2000. Clips b and
    // d both move by 2000, so d still starts 500 after b.
    EXPECT_EQ(starts(closed), (std::vector<std::int64_t>{0, 3000, 1000, 3500}));
}

TEST(CloseAllGaps, Refusals) {
    std::vector<TimelineTrack> lockedV2 = defaultTracks();
    lockedV2[1].locked = true;
    const struct {
        const char* what;
        TimelineDocument document;
        const char* message;
    } cases[] = {
        {"empty", build({}), "Le montage est vide."},
        {"no gap", build({clip("a", "m1", 0, 3000, "v1"), clip("b", "m1", 1000, 1000, "v2")}),
         "Aucun vide à fermer dans ce montage."},
        {"a moving clip on a locked track",
         build({clip("a", "m1", 0, 1000, "v1"), clip("b", "m1", 2000, 1000, "v2")}, lockedV2),
         "Déverrouillez les pistes avant de fermer les vides."},
    };
    // The failure right after the call catches a sweep that returns without throwing.
    for (const auto& c : cases) {
        try {
            closeAllGaps(c.document);
            ADD_FAILURE() << c.what;
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

// The locked clip already starts at 0 and has no gap before it, so a lock matters just when a clip
// on that track would have to move.
TEST(CloseAllGaps, ALockedTrackWhoseClipsStayDoesNotStopTheSweep) {
    std::vector<TimelineTrack> tracks = defaultTracks();
    tracks[1].locked = true;
    const TimelineDocument closed =
        closeAllGaps(build({clip("a", "m1", 0, 1000, "v2"), clip("b", "m1", 3000, 1000, "v1")}, tracks));
    EXPECT_EQ(starts(closed), (std::vector<std::int64_t>{0, 1000}));
}

TEST(CloseGapMenuLabel, WritesSecondsWithTwoDecimalsAndAPoint) {
    EXPECT_EQ(closeGapMenuLabel({"v1", 2000, 3500}), "Supprimer ce vide (1.50 s)");
    // One millisecond is 0.001 s, which two decimals show as zero; the gap still gets its entry
    // text.
    EXPECT_EQ(closeGapMenuLabel({"v1", 0, 1}), "Supprimer ce vide (0.00 s)");
}

}  // namespace
}  // namespace kavro
