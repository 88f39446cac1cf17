/*
 * Checks the keyframe edits of a clip: finding, adding, removing, moving and easing keyframes, and
 * setting a channel's value. The tests build a document around one trimmed clip, apply an edit and
 * read the first clip of the result. Two clocks are in play: toggleKeyframe and setChannelValue
 * take a playhead on the timeline, while keyframes are stored in source time. For this clip,
 * source time is the playhead minus 1500.
 */
#include "document/edit/clip_keyframes.h"

#include <gtest/gtest.h>

#include "document/edit/tests/edit_test_support.h"

namespace kavro {
namespace {

// A clip at 2000 on the timeline showing source 500 .. 3500.
TimelineClip trimmedClip() {
    TimelineClip trimmed = test::clip("v", "m1", 2000, 3000);
    trimmed.startMs = 500;
    trimmed.endMs = 3500;
    return trimmed;
}

ClipAnimation channelWith(const std::string& channel, std::vector<Keyframe> keyframes) {
    // The keyframes pass through validateKeyframes, so each test starts from a checked animation.
    // A keyframe written without an ease counts as "linear".
    return validateKeyframes({AnimationChannel{channel, ImmutableVector<Keyframe>(std::move(keyframes))}});
}

test::DocumentParts partsWith(const TimelineClip& clip) {
    test::DocumentParts parts = test::emptyParts();
    // The second clip starts after the first one ends at 5000, and shows whether an edit of "v"
    // leaves its neighbour alone.
    parts.clips = {clip, test::clip("w", "m1", 6000, 1000)};
    return parts;
}

// The reference points into the document. When the document is a temporary, use it within the same
// expression or copy the clip, as the tests below do.
const TimelineClip& edited(const TimelineDocument& document) { return document.clips()[0]; }

// 2300 - 2000 + 500 = 800. A playhead before the clip gives its source start 500, one at or after
// its end gives 3500.
TEST(KeyframeTime, ThePlayheadsSourceTimeHeldInsideTheClip) {
    struct Case {
        std::int64_t playhead, kt;
    } cases[] = {{2300, 800}, {1000, 500}, {2000, 500}, {5000, 3500}, {9000, 3500}};
    for (const Case& c : cases) EXPECT_EQ(keyframeTimeAt(trimmedClip(), c.playhead), c.kt) << c.playhead;
    EXPECT_EQ(timelineTimeOfSource(trimmedClip(), 800), 2300);
}

// The search is strict on both sides: from the keyframe at 500, forward gives 1500 and never 500
// itself. The time asked for need not be a keyframe, as 2000 and 3000 show.
TEST(NeighbourKeyframe, TheNearestOnEachSideAndNoneOnTheOnlyKeyframe) {
    TimelineClip animated = trimmedClip();
    animated.animation = channelWith("x", {{500, 0.1}, {1500, 0.2}, {2500, 0.3}});
    struct Case {
        std::int64_t kt;
        bool forward;
        std::optional<std::int64_t> target;
    } cases[] = {
        {2000, false, 1500}, {2000, true, 2500},         {500, false, std::nullopt},
        {500, true, 1500},   {2500, true, std::nullopt}, {3000, false, 2500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(neighbourKeyframeMs(animated, "x", c.kt, c.forward), c.target) << c.kt << " " << c.forward;
    TimelineClip single = trimmedClip();
    single.animation = channelWith("x", {{800, 0.1}});
    EXPECT_EQ(neighbourKeyframeMs(single, "x", 800, false), std::nullopt);
    EXPECT_EQ(neighbourKeyframeMs(single, "x", 800, true), std::nullopt);
    // A channel without keyframes has no neighbours either, and asking is no error.
    EXPECT_EQ(neighbourKeyframeMs(single, "opacity", 0, true), std::nullopt);
}

TEST(ToggleKeyframe, AddingFreezesTheShownValueAndRemovingTheLastDropsTheChannel) {
    TimelineClip plain = trimmedClip();
    plain.opacity = 0.4;
    const test::DocumentParts parts = partsWith(plain);
    const TimelineDocument added = toggleKeyframe(parts.build(), "v", "opacity", 2300);
    ASSERT_NE(edited(added).animation.find("opacity"), nullptr);
    EXPECT_EQ(edited(added).animation.find("opacity")->view(), (std::vector<Keyframe>{{800, 0.4, "linear"}}));
    EXPECT_EQ(added.clips()[1], parts.clips[1]);

    // The second toggle at the same playhead finds the keyframe at 800 and removes it. With the
    // channel gone, the value comes from the clip's plain opacity again.
    const TimelineDocument removed = toggleKeyframe(added, "v", "opacity", 2300);
    EXPECT_EQ(edited(removed).animation.find("opacity"), nullptr);
    EXPECT_DOUBLE_EQ(clipPropertyValueAt(edited(removed), "opacity", 800), 0.4);

    // Between two keyframes the new one holds the interpolated value.
    TimelineClip animated = trimmedClip();
    animated.animation = channelWith("opacity", {{500, 0.0}, {2500, 1.0}});
    // Playhead 3000 is source 1500, halfway between 500 and 2500, so the frozen value is 0.5.
    const TimelineDocument between = toggleKeyframe(partsWith(animated).build(), "v", "opacity", 3000);
    EXPECT_EQ(keyframeOf(edited(between), "opacity", 1500), (Keyframe{1500, 0.5, "linear"}));
    EXPECT_NE(
        test::refusalOf([&] { return toggleKeyframe(test::withLockedTrack(parts, "v1"), "v", "x", 0); }), "");
    // A locked track is a refusal with a message, while an unknown clip id is a fault of the
    // caller.
    EXPECT_TRUE(test::failsAsFault([&] { return toggleKeyframe(parts.build(), "absent", "x", 0); }));
}

TEST(SetChannelValue, APlainFieldWithoutKeyframesOtherwiseALinearKeyframeAtThePlayhead) {
    TimelineClip animated = trimmedClip();
    animated.animation = channelWith("scale", {{500, 1.0, "smooth"}, {2500, 2.0}});
    const TimelineDocument document = partsWith(animated).build();
    // "x" and "opacity" have no keyframes here, so their plain field takes the value and no
    // keyframe appears. "scale" is animated, so playhead 3000 gives a keyframe at 1500, and 2000
    // hits the one at 500, whose ease turns from "smooth" to "linear".
    struct Case {
        const char* channel;
        std::int64_t playhead;
        double value;
        double plain;                      // the clip's own field of the channel afterwards
        std::optional<Keyframe> keyframe;  // the channel's keyframe at kt afterwards
    } cases[] = {
        {"x", 2300, 1.0, 1.0, std::nullopt},
        {"opacity", 2300, 0.25, 0.25, std::nullopt},
        {"x", 2300, 99.0, 3.0, std::nullopt},  // held within the channel's range
        {"scale", 3000, 1.5, 1.0, Keyframe{1500, 1.5, "linear"}},
        {"scale", 2000, 3.0, 1.0, Keyframe{500, 3.0, "linear"}},  // replaces the smooth one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel + std::to_string(c.playhead));
        const TimelineClip result = edited(setChannelValue(document, "v", c.channel, c.playhead, c.value));
        const std::int64_t kt = keyframeTimeAt(result, c.playhead);
        EXPECT_EQ(keyframeOf(result, c.channel, kt), c.keyframe);
        // The plain value is compared only in the rows that expect no keyframe.
        if (!c.keyframe) {
            EXPECT_DOUBLE_EQ(clipPropertyValueAt(result, c.channel, static_cast<double>(kt)), c.plain);
        }
    }
    // The keyframe at 1500 joins those at 500 and 2500 and replaces neither.
    EXPECT_EQ(edited(setChannelValue(document, "v", "scale", 3000, 1.5)).animation.find("scale")->size(), 3u);
}

TEST(SetKeyframeEase, ChangesOnlyTheKeyframeUnderThePlayhead) {
    TimelineClip animated = trimmedClip();
    animated.animation = channelWith("y", {{500, 0.2}, {2500, 0.8}});
    const TimelineDocument document = partsWith(animated).build();
    // The time given is the keyframe's own source time: 2500 names the keyframe at 2500, not a
    // playhead.
    for (const char* ease : {"smooth", "hold", "linear"})
        EXPECT_EQ(keyframeOf(edited(setKeyframeEase(document, "v", "y", 2500, ease)), "y", 2500),
                  (Keyframe{2500, 0.8, ease}));
    // No keyframe stands at 1000, so the clip comes back equal and nothing is refused.
    EXPECT_EQ(setKeyframeEase(document, "v", "y", 1000, "hold").clips()[0], animated);
    EXPECT_NE(test::refusalOf([&] { return setKeyframeEase(document, "v", "y", 500, "bounce"); }), "");
}

TEST(MoveKeyframe, KeepsValueAndEaseAndRefusesATakenTime) {
    TimelineClip animated = trimmedClip();
    animated.animation = channelWith("rotation", {{500, 10.0, "hold"}, {2500, 90.0}});
    const test::DocumentParts parts = partsWith(animated);
    const TimelineDocument document = parts.build();
    // Both times are source times, as for the ease.
    const TimelineClip moved = edited(moveKeyframe(document, "v", "rotation", 500, 1200));
    EXPECT_EQ(moved.animation.find("rotation")->view(),
              (std::vector<Keyframe>{{1200, 10.0, "hold"}, {2500, 90.0, "linear"}}));
    EXPECT_EQ(test::refusalOf([&] { return moveKeyframe(document, "v", "rotation", 500, 2500); }),
              kKeyframeTimeTaken);
    // A keyframe's own time does not count as taken, so moving it nowhere succeeds.
    EXPECT_EQ(edited(moveKeyframe(document, "v", "rotation", 500, 500)), animated);
    EXPECT_NE(test::refusalOf([&] {
                  return moveKeyframe(test::withLockedTrack(parts, "v1"), "v", "rotation", 500, 900);
              }),
              "");
}

TEST(KeyframeLimit, TheHundredAndFirstKeyframeIsRefused) {
    std::vector<Keyframe> hundred;
    // Fills source times 500, 510 .. 1490, exactly the hundred allowed.
    for (std::int64_t i = 0; i < 100; ++i) hundred.push_back({500 + i * 10, 0.5});
    TimelineClip full = trimmedClip();
    full.animation = channelWith("opacity", hundred);
    const TimelineDocument document = partsWith(full).build();
    // Playhead 5000 is source 3500, where no keyframe stands, so the toggle would add one more. At
    // 2000, below, it hits the keyframe at 500 and removes it, which a full channel still allows.
    EXPECT_EQ(test::refusalOf([&] { return toggleKeyframe(document, "v", "opacity", 5000); }),
              "Images clés invalides.");
    EXPECT_EQ(test::refusalOf([&] { return toggleKeyframe(document, "v", "opacity", 2000); }), "");
}

}  // namespace
}  // namespace kavro
