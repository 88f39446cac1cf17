/*
 * Checks the inspector's value rules on plain data, with no widget involved: typed numbers, typed
 * clip timing, fade limits, colour rows, joined clips and the mask text. Most tests walk a table
 * of cases and attach the input to each failure message, so a broken case can be told from its
 * neighbours. Every test builds its own clips and grades, so none depends on another. Clips hold
 * whole milliseconds while typed and displayed values are seconds, which is why several cases pin
 * the rounding between the two.
 */
#include <gtest/gtest.h>

#include "document/tests/document_builders.h"
#include "workspace/inspector/clip_timing_input.h"
#include "workspace/inspector/color_grade_rows.h"
#include "workspace/inspector/fade_bounds.h"
#include "workspace/inspector/joined_clip.h"
#include "workspace/inspector/mask_status.h"
#include "workspace/inspector/numeric_field_rules.h"

namespace kavro {
namespace {

using test::clip;

// The table runs with bounds 0 to 2. "2,5" reads as 2.5 and is reported as 2, and "-3" as 0, but
// text that is not a plain decimal number gives nullopt instead of a bound. "1e3" belongs to that
// group: it is refused, not read as 1000 and clamped to 2.
TEST(NumericFieldRules, SubmittedTextIsReadWithACommaAndClampedToTheGivenBounds) {
    struct Case {
        const char* text;
        std::optional<double> reported;
    } cases[] = {
        {"1,25", 1.25},        {"1.25", 1.25},        {"2,5", 2.0},          {"-3", 0.0},
        {" +0,5 ", 0.5},       {"abc", std::nullopt}, {"", std::nullopt},    {"1,2,3", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(submittedFieldValue(c.text, 0, 2), c.reported) << c.text;
    // Meeting bounds: the slider gets a sliver of room, a submit reports the only value.
    EXPECT_EQ(sliderRangeFor(5, 5), (SliderRange{5, 5.001}));
    EXPECT_EQ(sliderRangeFor(0, 2), (SliderRange{0, 2}));
    // The result is 5 and not 5.001: the sliver added for the slider must not leak into a
    // submitted value.
    EXPECT_EQ(submittedFieldValue("7", 5, 5), 5.0);
}

// The fade-in is served first when the clip gets shorter. With 800 ms on both sides and a new
// length of 1000 ms, it keeps 800 and the fade-out gets the remaining 200; at 500 ms it is cut to
// 500 and the fade-out drops to 0. An out point equal to the in point is refused, as is one before
// it.
TEST(ClipTimingInput, TypedSecondsBecomeMillisecondsWithTheFadesKeptInside) {
    TimelineClip faded = clip("c", "m", 4000, 3000);
    faded.fadeInMs = 800;
    faded.fadeOutMs = 800;
    struct Case {
        TypedTiming typed;
        std::optional<std::array<std::int64_t, 5>> expected;  // at, start, end, fade in, fade out
    } cases[] = {
        {{"4", "0", "2,5"}, std::array<std::int64_t, 5>{4000, 0, 2500, 800, 800}},
        {{"4.000", "0", "2.5"}, std::array<std::int64_t, 5>{4000, 0, 2500, 800, 800}},
        {{"0", "0", "1"}, std::array<std::int64_t, 5>{0, 0, 1000, 800, 200}},
        {{"1,2345", "0", "0,5"}, std::array<std::int64_t, 5>{1235, 0, 500, 500, 0}},
        {{"", "0", "1"}, std::nullopt},
        {{"4", "abc", "1"}, std::nullopt},
        {{"-1", "0", "1"}, std::nullopt},
        {{"4", "1", "1"}, std::nullopt},
        {{"4", "2", "1"}, std::nullopt},
        // Past the timeline's 60 hours, refused before it could overflow the milliseconds.
        {{"1e300", "0", "1"}, std::nullopt},
        {{"216001", "0", "1"}, std::nullopt},
        {{"4", "0", "99999999999999999999"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto timed = clipWithTypedTiming(faded, c.typed);
        SCOPED_TRACE(std::string(c.typed.position) + " " + std::string(c.typed.in) + " " +
                     std::string(c.typed.out));
        // A mismatch has to end the test here, because the lines below dereference both optionals.
        // Refused cases leave through the `continue`.
        ASSERT_EQ(timed.has_value(), c.expected.has_value());
        if (!timed) continue;
        EXPECT_EQ((std::array<std::int64_t, 5>{timed->atMs, timed->startMs, timed->endMs, timed->fadeInMs,
                                               timed->fadeOutMs}),
                  *c.expected);
    }
}

// A fade's maximum is the clip length less the other fade, capped at 10 s. For 12000 ms with a
// 5000 ms fade-in, the fade-out may reach 7.0, while the fade-in has 12 s of room and stops at
// 10.0.
TEST(FadeBounds, EachFadeLeavesRoomForTheOtherUpToTenSeconds) {
    struct Case {
        std::int64_t length, fadeIn, fadeOut;
        double inMax, outMax;
    } cases[] = {
        {3000, 0, 1000, 2.0, 3.0},
        {30000, 0, 0, 10.0, 10.0},
        {12000, 5000, 0, 10.0, 7.0},
        {1000, 600, 400, 0.6, 0.4},
    };
    for (const Case& c : cases) {
        TimelineClip faded = clip("c", "m", 0, c.length);
        faded.fadeInMs = c.fadeIn;
        faded.fadeOutMs = c.fadeOut;
        EXPECT_DOUBLE_EQ(fadeInMaxSeconds(faded), c.inMax) << c.length;
        EXPECT_DOUBLE_EQ(fadeOutMaxSeconds(faded), c.outMax) << c.length;
    }
    // The flag selects the fade-in when true and the fade-out when false. Halves round away from
    // zero: 1234.5 ms becomes 1235, 0.5 ms becomes 1, and the negative case below becomes -1235,
    // not -1234.
    EXPECT_EQ(setClipFadeDuration(clip("c", "m", 0, 3000), true, 1.2345).fadeInMs, 1235);
    EXPECT_EQ(setClipFadeDuration(clip("c", "m", 0, 3000), false, 0.0005).fadeOutMs, 1);
    EXPECT_EQ(secondsToMs(-1.2345), -1235);
}

TEST(ColorGradeRows, SixRowsInOrderEachWritingItsOwnField) {
    std::vector<std::string_view> keys;
    for (const ColorGradeRow& row : colorGradeRows()) {
        keys.push_back(row.key);
        // Each row starts from a default grade, so a stray write by one row cannot be hidden by
        // the next.
        const ColorGrade changed = gradeWithRow(ColorGrade{}, row, row.maximum);
        EXPECT_EQ(changed.*row.field, row.maximum) << row.key;
        ColorGrade others = changed;
        // `row.field` is a pointer to member. Putting that one field back to its default must give
        // a default grade again.
        others.*row.field = ColorGrade{}.*row.field;
        EXPECT_EQ(others, ColorGrade{}) << row.key;  // nothing else moved
    }
    EXPECT_EQ(keys, (std::vector<std::string_view>{"brightness", "exposure", "contrast", "saturation",
                                                   "temperature", "vibrance"}));
}

// A clip counts as joined when it starts exactly where the one before ends, here at `firstLength`,
// since the first clip starts at 0.
TEST(JoinedClip, TheClipBeforeAndTheLongestTransitionWithIt) {
    struct Case {
        std::int64_t firstLength, secondAt, secondLength;
        bool joined;
        double longest;
    } cases[] = {
        {2000, 2000, 500, true, 0.466},
        {10000, 10000, 20000, true, 5.0},
        {2000, 2001, 500, false, 0.5},  // 1 ms apart: not joined
    };
    for (const Case& c : cases) {
        test::DocumentParts parts;
        parts.assets = {test::asset("m", 60000)};
        parts.clips = {clip("a", "m", 0, c.firstLength), clip("b", "m", c.secondAt, c.secondLength)};
        const TimelineDocument document = parts.build();
        const auto previous = clipJoinedBefore(document, document.clips()[1]);
        EXPECT_EQ(previous.has_value(), c.joined) << c.secondAt;
        // `previous` is passed on even when it is empty; the third case expects 0.5 s for that.
        EXPECT_NEAR(longestTransitionSeconds(previous, document.clips()[1]), c.longest, 1e-9);
    }
}

TEST(MaskStatus, NamesTheKindAndCountsPenPoints) {
    ClipMask mask;
    EXPECT_EQ(maskStatusText(mask), "Créer dans le moniteur");
    mask.kind = "rounded";
    EXPECT_EQ(maskStatusText(mask), "rounded");
    mask.kind = "pen";
    // Five default points are enough, because the text shows only how many there are.
    mask.points = std::vector<MaskPoint>(5);
    EXPECT_EQ(maskStatusText(mask), "pen · 5 points");
}

}  // namespace
}  // namespace kavro
