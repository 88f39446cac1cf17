/*
 * Checks how a document's tracks are stacked into timeline rows and how row heights are limited.
 * The first two tests share one builder, whose parameter sets the volume of the clip on v2. That
 * volume decides whether v2 gets a linked audio lane, so one document shape covers both outcomes.
 * Expected heights are written as sums in row order, which shows the row behind a mismatch.
 */
#include "workspace/timeline/track_rows.h"

#include <gtest/gtest.h>

#include <map>

#include "document_builders.h"

namespace kavro {
namespace {

using test::clip;

TimelineDocument twoVideoTracksAndOneAudio(double v2Volume) {
    test::DocumentParts parts;
    parts.tracks = {
        {"v1", "V1", TrackKind::video}, {"v2", "V2", TrackKind::video}, {"a1", "A1", TrackKind::audio}};
    parts.assets = {test::asset("m1", 10000), test::asset("s1", 10000, ClipKind::audio)};
    parts.clips = {clip("c1", "m1", 0, 2000, "v1"), clip("c2", "m1", 0, 2000, "v2"),
                   clip("c3", "s1", 0, 2000, "a1", ClipKind::audio)};
    // Index 1 is c2, the clip on v2. The volume has to be set before build() turns the parts into
    // the document.
    parts.clips[1].volume = v2Volume;
    return parts.build();
}

TEST(TrackRows, StacksZonesVideoRowsLinkedLanesAudioRowsInDisplayOrder) {
    const std::map<std::string, double> heights{{"v2", 100}, {"v1-audio", 50}};
    // A linked lane is looked up under its own key, so v1 keeps the default height while its lane
    // takes 50.
    const auto heightFor = [&heights](const std::string& key) {
        const auto it = heights.find(key);
        return it == heights.end() ? kDefaultTrackHeight : it->second;
    };
    const TimelineRows rows = layoutTimelineRows(twoVideoTracksAndOneAudio(1.0), heightFor);
    std::vector<std::pair<TimelineRowKind, std::string>> order;
    for (const TimelineRow& row : rows.rows) order.emplace_back(row.kind, row.track ? row.track->id : "");
    const std::vector<std::pair<TimelineRowKind, std::string>> expected{
        {TimelineRowKind::newVideoZone, ""},  {TimelineRowKind::track, "v2"},
        {TimelineRowKind::track, "v1"},       {TimelineRowKind::linkedAudio, "v2"},
        {TimelineRowKind::linkedAudio, "v1"}, {TimelineRowKind::track, "a1"},
        {TimelineRowKind::newAudioZone, ""}};
    EXPECT_EQ(order, expected);
    EXPECT_DOUBLE_EQ(rows.totalHeight, 24 + 100 + 76 + 76 + 50 + 76 + 24);
    // Row 2 is v1, below the 24 high zone and v2 at 100. A row owns its top edge, so 124 already
    // hits v1, while the total height lies past the last row.
    EXPECT_DOUBLE_EQ(rows.rows[2].top, 124);
    EXPECT_EQ(rowAt(rows, 124)->track->id, "v1");
    EXPECT_EQ(rowAt(rows, rows.totalHeight), nullptr);
}

TEST(TrackRows, AVideoTrackWithOnlyMutedClipsHasNoLinkedLane) {
    const TimelineDocument document = twoVideoTracksAndOneAudio(0.0);
    EXPECT_FALSE(hasLinkedAudioLane(document, "v2"));
    EXPECT_TRUE(linkedAudioClipsOnTrack(document, "v2").empty());
    const TimelineRows rows =
        layoutTimelineRows(document, [](const std::string&) { return kDefaultTrackHeight; });
    // Two zones of 24, three tracks and one lane at 76 each make 352.
    EXPECT_DOUBLE_EQ(rows.totalHeight, 48 + 3 * 76 + 76);  // only v1's lane
}

TEST(TrackRows, HeightsStayWithinFortyAndOneHundredSixty) {
    EXPECT_DOUBLE_EQ(clampTrackHeight(200), 160);
    EXPECT_DOUBLE_EQ(clampTrackHeight(10), 40);
    EXPECT_DOUBLE_EQ(clampTrackHeight(90), 90);
    EXPECT_EQ(linkedAudioLaneKey("v1"), "v1-audio");
}

}  // namespace
}  // namespace kavro
