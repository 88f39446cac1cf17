/*
 * Checks how replacing a clip's media with a speed-changed item rewrites the clip and its track. A
 * shared fixture supplies one animated clip with a neighbour after it and a clip on another track,
 * and the tests adjust it before building an immutable-looking document from it. Expected results
 * are either a new document, a refusal carrying a French message, or a fault for a bad call.
 */
#include "document/edit/clip_speed.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

using test::clip;

// The clip uses source 2000 to 6000, so its window does not start at zero and one keyframe (1000)
// lies before it. That makes a mix-up between source time and clip time show in the expected
// numbers.
test::DocumentParts spanParts() {
    test::DocumentParts parts = test::emptyParts();
    parts.clips = {clip("c", "m1", 1000, 4000), clip("next", "m1", 5000, 1000),
                   clip("other", "m1", 6000, 1000, "v2")};
    parts.clips[0].startMs = 2000;
    parts.clips[0].endMs = 6000;
    parts.clips[0].animation =
        validateKeyframes({{"x", {{1000, 0.1, "linear"}, {3000, 0.3, "linear"}, {4000, 0.9, "smooth"}}}});
    return parts;
}

// The new item is played from 0 to its full 2000 ms. Source times map as (old - 2000) / speed, so
// 3000 becomes 500 and 4000 becomes 1000. The start value lies halfway between 0.1 and 0.3.
TEST(RetimeClipForSpeed, PlaysTheWholeNewItemWithRescaledKeyframes) {
    const ProjectAsset item = test::asset("fast", 2000);
    const TimelineDocument result = retimeClipForSpeed(spanParts().build(), "c", item, 2.0);
    const TimelineClip& c = result.clips()[0];
    EXPECT_EQ(c.id, "c");
    EXPECT_EQ(c.assetId, "fast");
    EXPECT_EQ(c.startMs, 0);
    EXPECT_EQ(c.endMs, 2000);
    const auto& keys = c.animation.find("x")->view();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].ms, 0);
    EXPECT_DOUBLE_EQ(keys[0].value, 0.2);  // the value at the old source start, 2000
    EXPECT_EQ(keys[1], (Keyframe{500, 0.3, "linear"}));
    EXPECT_EQ(keys[2], (Keyframe{1000, 0.9, "smooth"}));
    // The clip shrinks from 4000 to 2000 ms, so the next clip on its track moves from 5000 to
    // 3000, while the clip on v2 stays.
    EXPECT_EQ(result.clips()[1].atMs, 3000);
    EXPECT_EQ(result.clips()[2].atMs, 6000);
    EXPECT_EQ(result.assets()[result.assets().size() - 1], item);
}

// Fades are divided by the speed: 300 and 400 at 0.5 become 600 and 800. In the 1000 ms item the
// fade-in keeps its 600 and the fade-out gets the 400 that remain.
TEST(RetimeClipForSpeed, ScalesFadesAndClampsThemToTheNewLength) {
    test::DocumentParts parts = spanParts();
    parts.clips[0].fadeInMs = 300;
    parts.clips[0].fadeOutMs = 400;
    const TimelineClip slow =
        retimeClipForSpeed(parts.build(), "c", test::asset("slow", 8000), 0.5).clips()[0];
    EXPECT_EQ(slow.fadeInMs, 600);
    EXPECT_EQ(slow.fadeOutMs, 800);
    const TimelineClip tight =
        retimeClipForSpeed(parts.build(), "c", test::asset("tight", 1000), 0.5).clips()[0];
    EXPECT_EQ(tight.fadeInMs, 600);
    EXPECT_EQ(tight.fadeOutMs, 400);
}

TEST(RetimeClipForSpeed, RefusesWhenALaterClipWouldEndPastTheTimeLimit) {
    test::DocumentParts parts = spanParts();
    // This clip ends exactly at 216,000,000 ms. Growing the first clip from 4000 to 6000 ms would
    // push that end 2000 ms further.
    parts.clips[1].atMs = 215'999'000;
    EXPECT_EQ(test::refusalOf(
                  [&] { return retimeClipForSpeed(parts.build(), "c", test::asset("slow", 6000), 0.66); }),
              "Timeline multipiste invalide.");
    EXPECT_TRUE(test::failsAsFault(
        [&] { return retimeClipForSpeed(parts.build(), "gone", test::asset("x", 1000), 2); }));
    EXPECT_TRUE(test::failsAsFault(
        [&] { return retimeClipForSpeed(parts.build(), "c", test::asset("x", 1000), 0); }));
}

TEST(RetimeClipForSpeed, AHundredAndFirstKeyframeRefusesWithTheKeyframeMessage) {
    test::DocumentParts parts = spanParts();
    std::vector<Keyframe> keys;
    // The keys run from 2001 to 4971, all after the source start of 2000, so the added starting
    // key brings 100 keys to 101.
    for (int i = 0; i < 100; ++i) keys.push_back({2001 + i * 30LL, 0.5, "linear"});
    parts.clips[0].animation = validateKeyframes({{"x", keys}});
    EXPECT_EQ(
        test::refusalOf([&] { return retimeClipForSpeed(parts.build(), "c", test::asset("f", 4000), 1.0); }),
        "Images clés invalides.");
}

}  // namespace
}  // namespace kavro
