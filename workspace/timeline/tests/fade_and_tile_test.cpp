/*
 * Checks the plain arithmetic of a tile: its box, the fade handles and their labels, which part a
 * point hits, and the keyframe ticks. Most calls use 100 px/s, so 10 ms make one pixel.
 */
#include <gtest/gtest.h>

#include "document_builders.h"
#include "workspace/timeline/clip_tile_geometry.h"
#include "workspace/timeline/fade_handles.h"

namespace kavro {
namespace {

TEST(FadeHandles, GeometryAtTheEdgesOfTheRules) {
    EXPECT_FALSE(tileShowsFadeHandles(27));
    EXPECT_TRUE(tileShowsFadeHandles(28));
    EXPECT_DOUBLE_EQ(fadeHandleOffset(400, 100, 500), 50);
    // 2000 ms would be 200 px, past the tile of 100, so the handle stops at 100 - 12 = 88 and
    // stays whole. The ramp has no such margin and fills all 100.
    EXPECT_DOUBLE_EQ(fadeHandleOffset(100, 100, 2000), 88);
    EXPECT_DOUBLE_EQ(fadeRampWidth(100, 100, 2000), 100);
    // For a fade out the sign turns: 30 px to the left lengthen it by 300 ms.
    EXPECT_EQ(liveFadeLength(1000, fadeDragStep(false, -30), 100, 5000),
              1300);                                         // fade out dragged 30 px left
    EXPECT_EQ(liveFadeLength(1000, 1000, 100, 5000), 5000);  // stops at the clip length
    EXPECT_EQ(liveFadeLength(1000, -1000, 100, 5000), 0);
    EXPECT_EQ(fadeHandleLabel(true, 500), "Entrée · 0.50 s");
    EXPECT_EQ(fadeHandleLabel(false, 1234), "Sortie · 1.23 s");
    // With false first, the label needs a length above 0 and more than 130 px of tile. With true
    // it shows even at 0 ms on 20 px.
    EXPECT_TRUE(fadeLengthLabelShown(false, 500, 131));
    EXPECT_FALSE(fadeLengthLabelShown(false, 500, 130));
    EXPECT_FALSE(fadeLengthLabelShown(false, 0, 300));
    EXPECT_TRUE(fadeLengthLabelShown(true, 0, 20));
}

TEST(ClipTiles, BoxesHandlesAndTicks) {
    TimelineClip clip = test::clip("c", "m", 2000, 50);
    // 2000 ms put the left edge at 200, and the lane's 76 less 5 above and below leave 66.
    EXPECT_EQ(clipTileBox(clip, 100, 76), (TileBox{200, 5, 12, 66}));  // 5 px of clip get 12 px
    const TileBox box{100, 5, 200, 66};
    // Trimming the start moves the left edge and takes the same 50 px off the width. Trimming the
    // end keeps the left edge, and the width stops at 12.
    EXPECT_EQ(trimmingTileBox(box, true, 50), (TileBox{150, 5, 150, 66}));
    EXPECT_EQ(trimmingTileBox(box, false, -500), (TileBox{100, 5, 12, 66}));

    const TileHandles handles{true, true, 500, 0};
    EXPECT_EQ(tilePartAt(55, 5, 200, 100, handles), TilePart::fadeIn);    // handle at 50..62
    EXPECT_EQ(tilePartAt(190, 5, 200, 100, handles), TilePart::fadeOut);  // 188..200
    // At y 30 the point is below the fade handles, so the ends of the tile answer as trim handles.
    EXPECT_EQ(tilePartAt(3, 30, 200, 100, handles), TilePart::trimStart);
    EXPECT_EQ(tilePartAt(195, 30, 200, 100, handles), TilePart::trimEnd);
    EXPECT_EQ(tilePartAt(100, 30, 200, 100, handles), TilePart::body);
    EXPECT_EQ(tilePartAt(3, 30, 200, 100, TileHandles{}), TilePart::body);  // a locked tile has no handles

    clip.startMs = 100;
    clip.endMs = 900;
    clip.animation =
        validateKeyframes({{"opacity", {{0, 1}, {200, 0.5}, {900, 1}}}, {"x", {{200, 0.4}, {950, 0.1}}}});
    // The clip shows 100 to 900 of its source. The keys at 0 and 950 fall outside, 200 is in both
    // curves but counts once, and 900 on the end still counts.
    EXPECT_EQ(keyframeTickTimes(clip), (std::vector<std::int64_t>{200, 900}));
    clip.transition = {"dissolve", 500};
    EXPECT_EQ(transitionBadgeText(clip), "Transition dissolve · 500 ms");
}

}  // namespace
}  // namespace kavro
