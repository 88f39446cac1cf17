/*
 * Checks how animated values are read, edited and refused. Animations are built by
 * validateKeyframes or setKeyframe, then read by animatedValueAt and clipPropertyValueAt at chosen
 * times. Two tables drive the parameterized tests: one of eases with times and expected values,
 * one of broken channels with the exact message expected. Edits return a new animation, so the
 * tests assign the result back or check that the source is unchanged.
 */
#include "document/clip_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/format_error.h"
#include "document/timeline_clip.h"

namespace kavro {
namespace {

// The later keyframe is given first, so the samples also depend on out-of-order input being
// handled.
ClipAnimation twoKeyframes(const std::string& firstEase, const std::string& lastEase = "linear") {
    return validateKeyframes({{"x", {Keyframe{2000, 1.0, lastEase}, Keyframe{1000, 0.0, firstEase}}}});
}

struct Sample {
    const char* firstEase;
    double t;
    double expected;
};

class EaseSamples : public testing::TestWithParam<Sample> {};

TEST_P(EaseSamples, EarlierKeyframeGovernsTheSegment) {
    const Sample s = GetParam();
    // No segment starts at the last keyframe, so its ease must not change a result; each sample
    // runs with all three.
    for (const char* lastEase : {"linear", "smooth", "hold"}) {
        EXPECT_DOUBLE_EQ(animatedValueAt(twoKeyframes(s.firstEase, lastEase), "x", s.t, 9.0), s.expected)
            << s.firstEase << " at " << s.t << " (last ease " << lastEase << ")";
    }
}

// Between 1000 and 2000 ms, smooth follows 3u^2 - 2u^3: at 1250, u is 0.25 and the value 0.1875 -
// 0.03125 = 0.15625. Hold stays at 0 up to 1999.9 and jumps at 2000. Times outside the segment
// give the nearest keyframe's value.
INSTANTIATE_TEST_SUITE_P(Keyframes, EaseSamples,
                         testing::Values(Sample{"linear", 500, 0.0}, Sample{"linear", 1000, 0.0},
                                         Sample{"linear", 1500, 0.5}, Sample{"linear", 2000, 1.0},
                                         Sample{"linear", 2500, 1.0}, Sample{"smooth", 1500, 0.5},
                                         Sample{"smooth", 1250, 0.15625}, Sample{"smooth", 500, 0.0},
                                         Sample{"smooth", 2500, 1.0}, Sample{"hold", 1999, 0.0},
                                         Sample{"hold", 1999.9, 0.0}, Sample{"hold", 2000, 1.0},
                                         Sample{"hold", 500, 0.0}, Sample{"hold", 3000, 1.0}));

TEST(AnimatedValue, WithoutKeyframesIsTheBaseAndOneKeyframeIsConstant) {
    EXPECT_DOUBLE_EQ(animatedValueAt(ClipAnimation{}, "x", 100, 0.7), 0.7);
    const ClipAnimation one = validateKeyframes({{"scale", {Keyframe{500, 2.0, "smooth"}}}});
    for (double t : {-1.0, 0.0, 500.0, 1e9}) EXPECT_DOUBLE_EQ(animatedValueAt(one, "scale", t, 1.0), 2.0);
    EXPECT_DOUBLE_EQ(animatedValueAt(one, "x", 500, 0.3), 0.3);
}

TEST(ClipProperty, FallsBackToTheClipsFieldAndOpacityForOtherNames) {
    TimelineClip clip;
    clip.opacity = 0.4;
    clip.rotation = 12;
    EXPECT_DOUBLE_EQ(clipPropertyValueAt(clip, "opacity", 0), 0.4);
    EXPECT_DOUBLE_EQ(clipPropertyValueAt(clip, "rotation", 0), 12);
    EXPECT_DOUBLE_EQ(clipPropertyValueAt(clip, "volume", 0), 0.4);
    clip.animation = setKeyframe(clip.animation, "opacity", {100, 1.0, "linear"});
    // Time 0 lies before the sole keyframe at 100, whose value already applies and hides the
    // field's 0.4.
    EXPECT_DOUBLE_EQ(clipPropertyValueAt(clip, "opacity", 0), 1.0);
    clip.animation = removeKeyframe(clip.animation, "opacity", 100);
    // Removing a channel's last keyframe must drop the channel too, or the animation would not
    // count as empty.
    EXPECT_TRUE(clip.animation.empty());
    EXPECT_DOUBLE_EQ(clipPropertyValueAt(clip, "opacity", 0), 0.4);
}

TEST(SetKeyframe, ReplacesAtTheSameTimeKeepsSortedAndAppendsNewChannels) {
    ClipAnimation a;
    a = setKeyframe(a, "y", {3000, 0.1, "linear"});
    a = setKeyframe(a, "y", {1000, 0.2, "linear"});
    a = setKeyframe(a, "x", {0, 0.3, "hold"});
    a = setKeyframe(a, "y", {3000, 0.9, "smooth"});
    ASSERT_EQ(a.channels().size(), 2u);
    // y comes first because channels keep the order in which they were first set, not alphabetical
    // order.
    EXPECT_EQ(a.channels()[0].name, "y");
    EXPECT_EQ(a.channels()[1].name, "x");
    const auto& y = a.channels()[0].keyframes;
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0], (Keyframe{1000, 0.2, "linear"}));
    EXPECT_EQ(y[1], (Keyframe{3000, 0.9, "smooth"}));
}

TEST(SetKeyframe, RefusesThe101stKeyframeAndLeavesTheAnimation) {
    std::vector<Keyframe> hundred;
    // Times run from 0 to 990, so 5000 below would be a 101st keyframe, while 990 hits an existing
    // one.
    for (int i = 0; i < 100; ++i) hundred.push_back({i * 10LL, 0.5, "linear"});
    const ClipAnimation full = validateKeyframes({{"opacity", hundred}});
    EXPECT_THROW(setKeyframe(full, "opacity", {5000, 0.5, "linear"}), FormatError);
    EXPECT_NO_THROW(setKeyframe(full, "opacity", {990, 0.1, "linear"}));  // replaces, still 100
    EXPECT_EQ(full.channels()[0].keyframes.size(), 100u);
}

struct Refusal {
    const char* name;
    std::vector<AnimationChannel> channels;
    const char* message;
};

class KeyframeRules : public testing::TestWithParam<Refusal> {};

TEST_P(KeyframeRules, AreRefusedWithTheirMessage) {
    try {
        validateKeyframes(GetParam().channels);
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The first message covers unknown channels and bad counts, the second bad times or values,
// repeated times and unknown eases.
constexpr const char* kInvalid = "Images clés invalides.";
constexpr const char* kOutOfRange = "Image clé hors limites.";

// Times are distinct and values valid, so a list that is too long breaks the count rule alone.
std::vector<Keyframe> count(int n) {
    std::vector<Keyframe> list;
    for (int i = 0; i < n; ++i) list.push_back({i * 1LL, 0.0, "linear"});
    return list;
}

// The names become test names, so they hold just letters, digits and underscores. Sixty hours are
// 60 * 3,600,000 = 216,000,000 ms: the row past it is 1 ms over, and the accepting test below uses
// the limit itself.
INSTANTIATE_TEST_SUITE_P(
    Keyframes, KeyframeRules,
    testing::Values(Refusal{"unknown_channel", {{"volume", {Keyframe{0, 0.5}}}}, kInvalid},
                    Refusal{"empty_list", {{"x", {}}}, kInvalid},
                    Refusal{"too_many", {{"y", count(101)}}, kInvalid},
                    Refusal{"same_time", {{"x", {Keyframe{5, 0.1}, Keyframe{5, 0.2}}}}, kOutOfRange},
                    Refusal{"negative_time", {{"x", {Keyframe{-1, 0.1}}}}, kOutOfRange},
                    Refusal{"past_sixty_hours", {{"x", {Keyframe{216'000'001, 0.1}}}}, kOutOfRange},
                    Refusal{"x_above_range", {{"x", {Keyframe{0, 3.01}}}}, kOutOfRange},
                    Refusal{"scale_zero", {{"scale", {Keyframe{0, 0.0}}}}, kOutOfRange},
                    Refusal{"nan_value", {{"rotation", {Keyframe{0, std::nan("")}}}}, kOutOfRange},
                    Refusal{"unknown_ease", {{"opacity", {Keyframe{0, 0.5, "bounce"}}}}, kOutOfRange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyframeRules, AcceptTheEdgesOfTheRanges) {
    EXPECT_NO_THROW(
        validateKeyframes({{"opacity", {Keyframe{0, 1.0}}}, {"rotation", {Keyframe{216'000'000, -3600}}}}));
}

}  // namespace
}  // namespace kavro
