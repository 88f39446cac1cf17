/*
 * Checks the edits of whole tracks: deletion with the clips on the track, the matching clip count,
 * and replacement in place. The tests share one small montage and compare ids in order, so a lost,
 * extra or reordered record shows up.
 */
#include "document/edit/track_edits.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

// Takes any list whose records have an id, so tracks and clips go through the same comparison.
std::vector<std::string> idsOf(const auto& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record.id);
    return ids;
}

// V1 [a][b], V2 [c] [d] [e], A1 [s]; tracks v1, v2, a1, a2.
test::DocumentParts montage() {
    test::DocumentParts parts = test::emptyParts();
    // Clip c covers the same time as a on another track, so a deletion that chose clips by time
    // instead of track would be caught.
    parts.clips = {
        test::clip("a", "m1", 0, 1000),          test::clip("b", "m1", 1000, 1000),
        test::clip("c", "m1", 0, 1000, "v2"),    test::clip("d", "m1", 2000, 1000, "v2"),
        test::clip("e", "m1", 4000, 1000, "v2"), test::clip("s", "s1", 0, 3000, "a1", ClipKind::audio)};
    return parts;
}

TEST(DeleteTrack, TakesTheTrackAndOnlyItsClips) {
    const struct {
        std::string trackId;
        std::vector<std::string> tracksAfter;
        std::vector<std::string> clipsAfter;
    } cases[] = {
        {"v2", {"v1", "a1", "a2"}, {"a", "b", "s"}},
        {"v1", {"v2", "a1", "a2"}, {"c", "d", "e", "s"}},
        {"a2", {"v1", "v2", "a1"}, {"a", "b", "c", "d", "e", "s"}},  // an empty track
    };
    const TimelineDocument before = montage().build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trackId);
        const TimelineDocument after = deleteTrack(before, c.trackId);
        EXPECT_EQ(idsOf(after.tracks()), c.tracksAfter);
        EXPECT_EQ(idsOf(after.clips()), c.clipsAfter);
        EXPECT_EQ(after.assets(), before.assets());
        // The count must agree with what the deletion really removes: 3 for v2, 2 for v1 and 0 for
        // the empty a2.
        EXPECT_EQ(clipCountOnTrack(before, c.trackId), before.clips().size() - c.clipsAfter.size());
    }
}

TEST(DeleteTrack, RefusesALockedTrackAndTheLastOne) {
    test::DocumentParts single;
    single.tracks = {TimelineTrack{"v1", "V1", TrackKind::video}};
    const struct {
        TimelineDocument document;
        std::string trackId;
        std::string refusal;
    } cases[] = {
        {test::withLockedTrack(montage(), "v2"), "v2", "Déverrouillez cette piste avant de la retirer."},
        {single.build(), "v1", "Conservez au moins une piste."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::refusalOf([&] { return deleteTrack(c.document, c.trackId); }), c.refusal);
    }
    // An unknown track id is a fault, not a refusal with a message for the user.
    EXPECT_TRUE(test::failsAsFault([&] { return deleteTrack(montage().build(), "gone"); }));
}

TEST(ReplaceTrackIn, ChangesTheTrackInItsPlaceAndKeepsTheClips) {
    const TimelineDocument before = montage().build();
    // Works on a copy of the record; the document changes only through replaceTrackIn, which finds
    // the target by the id kept here.
    TimelineTrack locked = trackById(before, "v2");
    locked.locked = true;
    locked.label = "Titres";
    const TimelineDocument after = replaceTrackIn(before, locked);
    EXPECT_EQ(idsOf(after.tracks()), idsOf(before.tracks()));
    EXPECT_EQ(after.tracks()[1], locked);
    // The neighbouring track must come through untouched, not merely keep its id.
    EXPECT_EQ(after.tracks()[0], before.tracks()[0]);
    EXPECT_EQ(after.clips(), before.clips());
}

}  // namespace
}  // namespace kavro
