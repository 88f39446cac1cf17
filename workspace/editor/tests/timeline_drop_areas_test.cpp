/*
 * Builds areas from plain rectangles, stacked as a new-track strip above V1 and A1, and checks
 * which track and time a dropped media item gets. Points are given in window coordinates; each
 * area turns them into its own coordinates, and the distance from its left edge becomes a time at
 * 100 px per second. Areas are searched in the order they were registered, which the locked-track
 * test relies on.
 */
#include "workspace/editor/timeline_drop_areas.h"

#include <gtest/gtest.h>

#include <QRectF>

#include "document/tests/document_builders.h"

namespace kavro {
namespace {

// An area placed at `box` in window coordinates, 100 px per second.
TimelineDropArea areaAt(QRectF box, std::optional<std::string> trackId, bool audio, bool newTrack = false) {
    TimelineDropArea area;
    // The box is one pixel larger here than size reports, so a point right on the edge gets a
    // local position and it is dropTargetAt that must turn it down.
    area.localPositionOf = [box](QPointF global) -> std::optional<QPointF> {
        if (!box.adjusted(0, 0, 1, 1).contains(global)) return std::nullopt;
        return global - box.topLeft();
    };
    area.size = [box] { return box.size(); };
    area.pixelsPerSecond = 100;
    area.trackId = std::move(trackId);
    area.audio = audio;
    area.newTrack = newTrack;
    return area;
}

class TimelineDropAreasTest : public ::testing::Test {
protected:
    void SetUp() override {
        areas.registerArea("new-false", areaAt({0, 0, 1000, 24}, std::nullopt, false, true));
        areas.registerArea("v1", areaAt({0, 24, 1000, 50}, "v1", false));
        areas.registerArea("a1", areaAt({0, 74, 1000, 50}, "a1", true));
    }
    TimelineDropAreas areas;
    TimelineDocument document = test::simpleParts().build();
};

TEST_F(TimelineDropAreasTest, AnswersTheTrackTimeAndNewTrackFlagOfTheAreaUnderThePoint) {
    EXPECT_EQ(areas.dropTargetAt(document, {250, 30}, ClipKind::video), (MediaDropTarget{"v1", 2500, false}));
    EXPECT_EQ(areas.dropTargetAt(document, {0, 30}, ClipKind::image), (MediaDropTarget{"v1", 0, false}));
    EXPECT_EQ(areas.dropTargetAt(document, {120, 10}, ClipKind::video),
              (MediaDropTarget{std::nullopt, 1200, true}));
    EXPECT_EQ(areas.dropTargetAt(document, {120, 80}, ClipKind::audio), (MediaDropTarget{"a1", 1200, false}));
}

TEST_F(TimelineDropAreasTest, TheRightAndBottomEdgesAndOtherKindsAnswerNothing) {
    EXPECT_FALSE(areas.dropTargetAt(document, {1000, 30}, ClipKind::video));
    // The a1 row covers 74 to 124, so y 124 is local 50, equal to its height and just outside.
    EXPECT_FALSE(areas.dropTargetAt(document, {10, 124}, ClipKind::audio));
    EXPECT_FALSE(areas.dropTargetAt(document, {120, 30}, ClipKind::audio));
    EXPECT_FALSE(areas.dropTargetAt(document, {120, 80}, ClipKind::video));
}

TEST_F(TimelineDropAreasTest, ALockedTrackAnswersNothingEvenWhenAnotherAreaWouldMatch) {
    test::DocumentParts parts = test::simpleParts();
    parts.tracks[0].locked = true;
    // Lies over V1 and would accept the drop, but the locked V1 comes first and ends the search.
    areas.registerArea("v1-again", areaAt({0, 24, 1000, 50}, "v2", false));
    EXPECT_FALSE(areas.dropTargetAt(parts.build(), {250, 30}, ClipKind::video));
}

TEST_F(TimelineDropAreasTest, AnAreaIsRemovedOnlyByItsOwner) {
    int owner = 0;
    TimelineDropArea owned = areaAt({0, 24, 1000, 50}, "v1", false);
    owned.owner = &owner;
    areas.registerArea("v1", owned);
    // The key matches but the owner does not, so the area stays.
    areas.removeArea("v1", nullptr);
    EXPECT_TRUE(areas.dropTargetAt(document, {250, 30}, ClipKind::video));
    areas.removeArea("v1", &owner);
    EXPECT_FALSE(areas.dropTargetAt(document, {250, 30}, ClipKind::video));
}

}  // namespace
}  // namespace kavro
