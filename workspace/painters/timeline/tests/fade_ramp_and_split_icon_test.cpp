/*
 * Checks the fade ramp and split icon painters by painting each into a transparent image and
 * probing single pixels, then compares pairs of painters to see when a repaint is due.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "painting.h"
#include "platform/testing/test_application_environment.h"
#include "workspace/painters/timeline/fade_ramp_painter.h"
#include "workspace/painters/timeline/split_icon_painter.h"

// QPixmap, which splitMenuIcon uses, needs a running QGuiApplication.
KAVRO_QT_TEST_APPLICATION(QGuiApplication);

namespace kavro {
namespace {

TEST(FadeRampPainter, FadeInRisesToTheRightFadeOutFallsToTheRight) {
    const auto in = std::make_shared<const FadeRamp>(FadeRamp{true});
    const auto out = std::make_shared<const FadeRamp>(FadeRamp{false});
    const QImage rising = test::paintInto(FadeRampPainter(in), 100, 40);
    EXPECT_TRUE(test::isPainted(rising, 95, 5));
    EXPECT_FALSE(test::isPainted(rising, 5, 5));
    EXPECT_TRUE(test::isPainted(rising, 50, 35));
    const QImage falling = test::paintInto(FadeRampPainter(out), 100, 40);
    EXPECT_TRUE(test::isPainted(falling, 5, 5));
    EXPECT_FALSE(test::isPainted(falling, 95, 5));
    // The fill is translucent: 85 of 255 is one third opacity.
    EXPECT_EQ(qAlpha(falling.pixel(20, 35)), 85);
    // Only another record repaints, even one with the same side.
    EXPECT_FALSE(FadeRampPainter(in).shouldRepaint(FadeRampPainter(in)));
    // The record here is equal to the one in `in` but is a separate object, so it must count as a
    // change.
    EXPECT_TRUE(
        FadeRampPainter(std::make_shared<const FadeRamp>(FadeRamp{true})).shouldRepaint(FadeRampPainter(in)));
}

TEST(SplitIconPainter, BarAndBlocksInTheGivenColour) {
    // At 180 px the bar is 0.11 * 180 = 19.8 wide and centred on 90, so it covers x 80.1 to 99.9.
    const QImage icon = test::paintInto(SplitIconPainter(Qt::red), 180, 180);
    EXPECT_EQ(icon.pixel(90, 20), qRgb(255, 0, 0));  // the bar, from y 10.8 to 169.2
    EXPECT_FALSE(test::isPainted(icon, 90, 8));
    EXPECT_FALSE(test::isPainted(icon, 90, 172));
    EXPECT_FALSE(test::isPainted(icon, 101, 40));     // the bar is 19.8 wide
    EXPECT_EQ(icon.pixel(20, 90), qRgb(255, 0, 0));   // left block 7.2 .. 68.4, 72 .. 108
    EXPECT_EQ(icon.pixel(160, 90), qRgb(255, 0, 0));  // right block 111.6 .. 172.8
    // Just above the left block, which starts at y 72; the next probe falls in the gap between
    // that block and the bar.
    EXPECT_FALSE(test::isPainted(icon, 20, 70));
    EXPECT_FALSE(test::isPainted(icon, 75, 90));
    EXPECT_FALSE(SplitIconPainter(Qt::red).shouldRepaint(SplitIconPainter(Qt::red)));
    EXPECT_TRUE(SplitIconPainter(Qt::white).shouldRepaint(SplitIconPainter(Qt::red)));
    EXPECT_FALSE(splitMenuIcon(Qt::white).isNull());
}

}  // namespace
}  // namespace kavro
