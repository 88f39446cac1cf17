/*
 * Covers the ruler in two layers: the tick calculation is checked through its numbers and labels
 * alone, and the painter through pixels of a 400 x 32 image. The cases pair a scale with the step
 * it should select, then try the ends of the visible range and input that must give no ticks.
 */
#include "workspace/painters/timeline/time_ruler_painter.h"

#include <gtest/gtest.h>

#include <limits>

#include "painting.h"
#include "workspace/painters/timeline/ruler_ticks.h"

namespace kavro {
namespace {

// Returns at most `count` labels from the left, so a case can ignore how many ticks the width
// yields.
std::vector<std::string> labels(double pps, double offset, double width, std::size_t count) {
    std::vector<std::string> result;
    for (const RulerTick& tick : rulerTicks(pps, offset, width)) {
        if (result.size() == count) break;
        result.push_back(tick.label);
    }
    return result;
}

TEST(RulerTicks, StepsAndLabelsAtEachScale) {
    using L = std::vector<std::string>;
    EXPECT_EQ(labels(100, 0, 500, 3), (L{"0 s", "1 s", "2 s"}));
    // The label form follows each tick's own time, so it can change within one ruler, here at 60
    // s.
    EXPECT_EQ(labels(100, 5800, 500, 3), (L{"58 s", "59 s", "00:01:00"}));
    // 0.1 s is 100 px wide here, so the step is under a second and even zero shows a decimal.
    EXPECT_EQ(labels(1000, 0, 500, 4), (L{"0.0 s", "0.1 s", "0.2 s", "0.3 s"}));
    // An hour is only 36 px wide at this scale, so no step reaches 80 px and the largest is used.
    EXPECT_EQ(labels(0.01, 0, 100, 3), (L{"0 s", "01:00:00", "02:00:00"}));
    // 30 s would be 60 px, too narrow; one minute is 120 px.
    EXPECT_EQ(labels(2, 0, 500, 3), (L{"0 s", "00:01:00", "00:02:00"}));
    EXPECT_EQ(labels(8, 0, 500, 2), (L{"0 s", "10 s"}));
    EXPECT_EQ(rulerLabel(360000, 36000), "10:00:00");
    EXPECT_EQ(rulerLabel(3600000, 36000), "100:00:00");
    EXPECT_EQ(rulerStepTenthsFor(0.01), 36000);
}

TEST(RulerTicks, FromTheTickLeftOfTheOffsetToOnePastTheRightEdge) {
    const std::vector<RulerTick> ticks = rulerTicks(100, 950, 500);
    // The first index is floor(950 / 100) = 9 and the last is ceil(1450 / 100) + 1 = 16.
    ASSERT_EQ(ticks.size(), 8u);  // ticks 9 to 16
    EXPECT_DOUBLE_EQ(ticks.front().x, -50);
    EXPECT_EQ(ticks.front().label, "9 s");
    EXPECT_EQ(ticks.back().label, "16 s");
}

TEST(RulerTicks, NoTicksForScalesThatCannotBeDrawn) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e-300 is finite and positive, so it passes the input check and is turned down by the limit
    // on the number of ticks.
    for (double pps : {0.0, -5.0, inf, -inf, nan, 1e-300})
        EXPECT_TRUE(rulerTicks(pps, 0, 1920).empty()) << pps;
    EXPECT_TRUE(rulerTicks(100, nan, 1920).empty());
    EXPECT_TRUE(rulerTicks(100, 0, inf).empty());
    EXPECT_TRUE(rulerTicks(100, 0, -1).empty());
    EXPECT_TRUE(rulerTicks(100, 1e300, 1920).empty());  // indices past what a time can hold
}

TEST(TimeRulerPainter, DrawsTickLinesBelowTheLabelsAndRepaintsOnAnyChange) {
    const QImage image = test::paintInto(TimeRulerPainter(100, 0, 400), 400, 32);
    EXPECT_EQ(image.pixel(100, 28), qRgb(0x35, 0x44, 0x57));
    EXPECT_FALSE(test::isPainted(image, 100, 20));  // ticks start at y 22
    EXPECT_FALSE(test::isPainted(image, 150, 28));
    bool labelPainted = false;
    // Glyph shapes depend on the font, so any painted pixel right of the tick at x 100 will do.
    for (int x = 105; x < 125; ++x) {
        for (int y = 4; y < 18; ++y) labelPainted = labelPainted || test::isPainted(image, x, y);
    }
    EXPECT_TRUE(labelPainted);
    // A scale of zero yields no ticks, so the painter has nothing to draw.
    const QImage blank = test::paintInto(TimeRulerPainter(0, 0, 400), 400, 32);
    for (int x = 0; x < 400; ++x) ASSERT_FALSE(test::isPainted(blank, x, 28)) << x;
    EXPECT_FALSE(TimeRulerPainter(100, 0, 400).shouldRepaint(TimeRulerPainter(100, 0, 400)));
    EXPECT_TRUE(TimeRulerPainter(100, 1, 400).shouldRepaint(TimeRulerPainter(100, 0, 400)));
    EXPECT_TRUE(TimeRulerPainter(100, 0, 401).shouldRepaint(TimeRulerPainter(100, 0, 400)));
    EXPECT_TRUE(TimeRulerPainter(99, 0, 400).shouldRepaint(TimeRulerPainter(100, 0, 400)));
}

}  // namespace
}  // namespace kavro
