#include "workspace/timeline/timeline_lane_layout.h"

#include <gtest/gtest.h>

#include "document_builders.h"

namespace kavro {
namespace {

using test::clip;

// V1 holds a (0 .. 2 s) under b (1 .. 3 s, a dissolve over their overlap), both with sound, so V1
// has a linked audio lane; A1 holds s. At 100 px/s and 76 px rows: zone 0..24, V1 24..100, its sound
// 100..176, A1 176..252.
TimelineLaneLayout sampleLayout(bool lockV1 = false) {
    test::DocumentParts parts;
    parts.tracks = {{"v1", "V1", TrackKind::video}, {"a1", "A1", TrackKind::audio}};
    parts.tracks[0].locked = lockV1;
    TimelineClip b = clip("b", "m1", 1000, 2000, "v1");
    b.transition = {"dissolve", 1000};
    parts.assets = {test::asset("m1", 10000), test::asset("s1", 10000, ClipKind::audio)};
    parts.clips = {b, clip("a", "m1", 0, 2000, "v1"), clip("s", "s1", 0, 2000, "a1", ClipKind::audio)};
    return TimelineLaneLayout(
        parts.build(), [](const std::string&) { return kDefaultTrackHeight; }, 100, 1000);
}

TEST(TimelineLaneLayout, HitTestsFindTheTopmostTileOfTheRowUnderThePoint) {
    struct Case {
        double x;
        double y;
        std::optional<std::string> clipId;
        bool linked = false;
    };
    const std::vector<Case> cases{
        {150, 54, "b"},           // the later tile is drawn last, so on top
        {50, 54, "a"},            // only a reaches there
        {50, 26, std::nullopt},   // the tile's inset at the top of the lane
        {350, 54, std::nullopt},  // after the last tile
        {50, 130, "a", true},     // the linked lane: the video clips' sound
        {150, 130, "a", true},    // in document order there, where a comes last
        {250, 130, "b", true},   {50, 206, "s"}, {50, 10, std::nullopt},  // the new video track zone
        {50, 400, std::nullopt},                                          // below every row
    };
    const TimelineLaneLayout layout = sampleLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const std::optional<LaneTileHit> hit = layout.tileAt(c.x, c.y);
        ASSERT_EQ(hit.has_value(), c.clipId.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->clip.id, *c.clipId);
        EXPECT_EQ(hit->linked, c.linked);
        EXPECT_TRUE(hit->box.contains(c.x, c.y));
    }
}

TEST(TimelineLaneLayout, BoxesOfTilesAndLanesAreInCanvasCoordinates) {
    const TimelineLaneLayout layout = sampleLayout();
    EXPECT_EQ(layout.tileBox("b"), (TileBox{100, 24 + 5, 200, 66}));
    EXPECT_EQ(layout.tileBox("s"), (TileBox{0, 176 + 5, 200, 66}));
    EXPECT_EQ(layout.tileBox("gone"), std::nullopt);
    EXPECT_EQ(layout.trackLaneBox("a1"), (TileBox{0, 176, 1000, 76}));
    EXPECT_EQ(layout.trackLaneBox("gone"), std::nullopt);
    // Tiles of a lane by time, the sound of the linked lane in document order.
    const TimelineRow& v1 = layout.rows().rows[1];
    ASSERT_EQ(layout.clipsOf(v1).size(), 2u);
    EXPECT_EQ(layout.clipsOf(v1).front().id, "a");
    EXPECT_EQ(layout.clipsOf(layout.rows().rows[2]).front().id, "b");
    EXPECT_TRUE(layout.clipsOf(layout.rows().rows[0]).empty());
    // The handles at a transition show its length.
    EXPECT_EQ(layout.fadeLengthsShown("a"), (std::pair<std::int64_t, std::int64_t>{0, 1000}));
    EXPECT_EQ(layout.fadeLengthsShown("b"), (std::pair<std::int64_t, std::int64_t>{1000, 0}));
}

TEST(TimelineLaneLayout, TrimHandlesOnlyOnEditableTilesOfUnlockedTracks) {
    for (const bool locked : {false, true}) {
        const TimelineLaneLayout layout = sampleLayout(locked);
        const std::optional<LaneTileHit> hit = layout.tileAt(298, 79);
        ASSERT_TRUE(hit);
        const bool editable = tileEditable(true, hit->row);
        EXPECT_EQ(editable, !locked);
        EXPECT_EQ(layout.tilePartAt(*hit, 298, 79, editable), locked ? TilePart::body : TilePart::trimEnd);
        EXPECT_FALSE(tileEditable(false, hit->row));
    }
}

}  // namespace
}  // namespace kavro
