#include "workspace/painters/keyframes/keyframe_graph_painter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "platform/testing/test_application_environment.h"
#include "platform/theme/theme_colours.h"

KAVRO_QT_TEST_APPLICATION(QGuiApplication);

namespace kavro {
namespace {

// A clip showing source 2000 .. 6000.
TimelineClip graphedClip() {
    TimelineClip clip;
    clip.id = "c";
    clip.startMs = 2000;
    clip.endMs = 6000;
    clip.atMs = 0;
    return clip;
}

ClipAnimation opacityRamp(const std::string& firstEase, std::int64_t lastMs = 6000) {
    return validateKeyframes(
        {AnimationChannel{"opacity", ImmutableVector<Keyframe>({{2000, 0.0, firstEase}, {lastMs, 1.0}})}});
}

QImage paint(const KeyframeGraphPainter& graph) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    graph.paint(painter, QSizeF(200, 100));
    painter.end();
    return image;
}

bool near(QRgb pixel, const QColor& colour, int tolerance = 40) {
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
               std::abs(qBlue(pixel) - colour.blue()) <=
           tolerance;
}

// The mean row of the curve's pixels in column x, or -1 when the curve does not cross it.
double curveRowAt(const QImage& image, int x) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        if (near(image.pixel(x, y), kKeyframeColour, 120)) {
            sum += y;
            ++count;
        }
    return count ? sum / count : -1;
}

TEST(KeyframeGraphPainter, TheLinearRampRunsCornerToCornerWithADotAtEachEnd) {
    const QImage image =
        paint(KeyframeGraphPainter(graphedClip(), "opacity", opacityRamp("linear"), std::nullopt));
    for (int x : {20, 60, 100, 140, 180}) EXPECT_NEAR(curveRowAt(image, x), 100 - x / 2.0, 1.5) << x;
    EXPECT_TRUE(near(image.pixel(2, 97), kCurrentKeyframeColour));   // dot at (0, 100)
    EXPECT_TRUE(near(image.pixel(197, 2), kCurrentKeyframeColour));  // dot at (200, 0)
    EXPECT_TRUE(near(image.pixel(160, 80), kGraphAreaColour, 10));   // away from curve and grid
    EXPECT_TRUE(near(image.pixel(50, 80), kGraphGridColour, 10));    // the grid's line at W / 4
    EXPECT_TRUE(near(image.pixel(120, 25), kGraphGridColour, 10));   // and at H / 4
}

TEST(KeyframeGraphPainter, TheHighlightedKeyframeIsWhite) {
    const QImage image = paint(KeyframeGraphPainter(graphedClip(), "opacity", opacityRamp("linear"), 6000));
    EXPECT_TRUE(near(image.pixel(197, 2), Qt::white));
    EXPECT_TRUE(near(image.pixel(2, 97), kCurrentKeyframeColour));
}

TEST(KeyframeGraphPainter, EachEaseDrawsItsOwnCurve) {
    // A quarter of the way: linear 0.25, smooth 0.156 (smoothstep), hold still 0.
    struct Case {
        const char* ease;
        double row;
    } cases[] = {{"linear", 75}, {"smooth", 84.4}, {"hold", 99}};
    for (const Case& c : cases) {
        const QImage image =
            paint(KeyframeGraphPainter(graphedClip(), "opacity", opacityRamp(c.ease), std::nullopt));
        EXPECT_NEAR(curveRowAt(image, 50), c.row, 1.5) << c.ease;
    }
}

TEST(KeyframeGraphPainter, EdgeCasesOfTheArea) {
    // Without keyframes: the clip's own value, flat.
    TimelineClip halfOpaque = graphedClip();
    halfOpaque.opacity = 0.5;
    const QImage flat = paint(KeyframeGraphPainter(halfOpaque, "opacity", ClipAnimation(), std::nullopt));
    for (int x : {10, 100, 190}) EXPECT_NEAR(curveRowAt(flat, x), 50, 1.0) << x;
    // A value above the channel's range leaves the area: nothing of the curve shows.
    TimelineClip far = graphedClip();
    far.x = 3.5;
    const QImage above = paint(KeyframeGraphPainter(far, "x", ClipAnimation(), std::nullopt));
    for (int x : {10, 100, 190}) EXPECT_EQ(curveRowAt(above, x), -1) << x;
    // A keyframe just past the span (after a trim) has no dot, though one would reach into the area.
    const QImage beyond =
        paint(KeyframeGraphPainter(graphedClip(), "opacity", opacityRamp("linear", 6040), std::nullopt));
    EXPECT_FALSE(near(beyond.pixel(198, 2), kCurrentKeyframeColour));
}

TEST(KeyframeGraphPainter, RepaintsWhenAnyFieldChanges) {
    const KeyframeGraphPainter base(graphedClip(), "opacity", opacityRamp("linear"), std::nullopt);
    EXPECT_FALSE(base.shouldRepaint(
        KeyframeGraphPainter(graphedClip(), "opacity", opacityRamp("linear"), std::nullopt)));
    EXPECT_TRUE(base.shouldRepaint(
        KeyframeGraphPainter(graphedClip(), "opacity", opacityRamp("hold"), std::nullopt)));
    EXPECT_TRUE(
        base.shouldRepaint(KeyframeGraphPainter(graphedClip(), "opacity", opacityRamp("linear"), 2000)));
    EXPECT_TRUE(base.shouldRepaint(
        KeyframeGraphPainter(graphedClip(), "scale", opacityRamp("linear"), std::nullopt)));
}

}  // namespace
}  // namespace kavro
