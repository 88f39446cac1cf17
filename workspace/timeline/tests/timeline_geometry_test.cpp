#include "workspace/timeline/timeline_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavro {
namespace {

TEST(TimelineMetrics, FitsTheMontageToTheUsableWidth) {
    const struct {
        double panelWidth;
        std::int64_t durationMs;
        std::optional<double> zoom;
        TimelineMetrics expected;
    } cases[] = {
        {1120, 0, std::nullopt, {1000, 10, 100, 1000}},   // empty: 10 s
        {150, 0, std::nullopt, {100, 10, 10, 240}},       // usable width never under 100
        {1120, 500, std::nullopt, {1000, 1, 120, 1000}},  // 1 s, clamped to 120 px/s
        {1120, 3'600'000, std::nullopt, {1000, 3600, 1000.0 / 3600, 1240}},
        {1120, 10'000, 300.0, {1000, 10, 300, 3240}},                   // a zoom above the fit rule holds
        {1120, 216'000'000, std::nullopt, {1000, 216000, 0.01, 2400}},  // 60 h: the lower clamp
    };
    for (const auto& c : cases) {
        const TimelineMetrics m = timelineMetrics(c.panelWidth, c.durationMs, c.zoom);
        EXPECT_DOUBLE_EQ(m.usableWidth, c.expected.usableWidth) << c.durationMs;
        EXPECT_DOUBLE_EQ(m.seconds, c.expected.seconds) << c.durationMs;
        EXPECT_DOUBLE_EQ(m.pps, c.expected.pps) << c.durationMs;
        EXPECT_NEAR(m.contentWidth, c.expected.contentWidth, 1e-9) << c.durationMs;
    }
}

TEST(TimelineZoom, ClampsToTheZoomRangeAndGuardsNonFiniteValues) {
    EXPECT_DOUBLE_EQ(clampZoomPps(360), 360);
    EXPECT_DOUBLE_EQ(clampZoomPps(300 * 1.2 * 1.2 * 1.2), 500);
    EXPECT_DOUBLE_EQ(clampZoomPps(0.001), 0.01);
    EXPECT_DOUBLE_EQ(clampZoomPps(std::numeric_limits<double>::infinity()), 500);
    EXPECT_DOUBLE_EQ(clampZoomPps(std::numeric_limits<double>::quiet_NaN()), 0.01);
}

TEST(TimelineZoom, KeepsTheTimeUnderTheAnchor) {
    // 12 s were under x = 200 at 100 px/s with offset 1000; at 120 px/s the offset puts them there again.
    const double focus = (1000.0 + 200.0) / 100.0;
    EXPECT_DOUBLE_EQ(scrollOffsetAfterZoom(focus, 120, 200, 5000), 1240);
    EXPECT_DOUBLE_EQ(scrollOffsetAfterZoom(focus, 120, 200, 1000), 1000);  // at most the maximum offset
    EXPECT_DOUBLE_EQ(scrollOffsetAfterZoom(0.5, 100, 200, 1000), 0);       // never negative
}

TEST(TimelineWheel, AltZoomsShiftScrollsAndShiftWinsOverAlt) {
    EXPECT_EQ(timelineWheelAction(false, true, true), TimelineWheelAction::zoom);
    EXPECT_EQ(timelineWheelAction(true, true, true), TimelineWheelAction::scrollHorizontally);
    EXPECT_EQ(timelineWheelAction(true, false, false), TimelineWheelAction::none);
    EXPECT_EQ(timelineWheelAction(false, false, true), TimelineWheelAction::none);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(-120), 1.2);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(0), 1 / 1.2);  // a purely horizontal movement zooms out
    EXPECT_DOUBLE_EQ(wheelZoomFactor(120), 1 / 1.2);
    EXPECT_DOUBLE_EQ(scrollOffsetAfterWheel(100, 40, 20, 1000), 160);
    EXPECT_DOUBLE_EQ(scrollOffsetAfterWheel(100, -400, 0, 1000), 0);
}

TEST(TimelinePositions, ConvertBetweenMillisecondsAndPixels) {
    EXPECT_EQ(pxToMs(123.4, 100), 1234);
    EXPECT_EQ(pxToMs(0.5, 1000), 1);  // rounds half away from zero
    EXPECT_DOUBLE_EQ(msToPx(2500, 100), 250);
}

}  // namespace
}  // namespace kavro
