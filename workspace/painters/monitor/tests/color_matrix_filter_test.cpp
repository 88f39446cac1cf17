/*
 * Checks filteredThroughColorMatrix in two ways: tiny pictures with hand-written matrices whose
 * results can be worked out, and a run of grades compared with the double-precision reference.
 * That run sends one generated picture through both filters and lets a channel differ by one level
 * at most.
 */
#include "workspace/painters/monitor/color_matrix_filter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "workspace/painters/monitor/tests/exact_color_matrix_filter.h"

namespace kavro {
namespace {

// A matrix row holds one output channel's weights for red, green, blue and alpha, then an offset.
// Here (100, 50, 200) gives red 200, green 50 + 30 = 80 and blue 100.
TEST(ColorMatrixFilterTest, EveryPixelGoesThroughTheMatrixOnStraightColours) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(100, 50, 200, 255));
    picture.setPixel(1, 0, qRgba(100, 50, 200, 128));
    // Swap red and blue, brighten green by 30, keep alpha.
    const ColorMatrix matrix{0, 0, 1, 0, 0, 0, 1, 0, 0, 30, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    // In a premultiplied picture pixel() returns colours already scaled by alpha, so the result is
    // converted to compare straight ones.
    const QImage filtered =
        filteredThroughColorMatrix(picture, matrix).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(filtered.pixel(0, 0), qRgba(200, 80, 100, 255));
    const QRgb half = filtered.pixel(1, 0);
    EXPECT_EQ(qAlpha(half), 128);
    // At alpha 128 a premultiplied 200 is stored as about 100, and scaling back loses a level or
    // so, hence the tolerance.
    EXPECT_NEAR(qRed(half), 200, 2);
    EXPECT_NEAR(qGreen(half), 80, 2);
}

TEST(ColorMatrixFilterTest, ChannelsAreClampedTo0To255) {
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 10, 0, 255));
    // Red becomes 2 x 200 = 400 and is held at 255; green becomes 10 - 50 = -40 and is held at 0.
    const ColorMatrix matrix{2, 0, 0, 0, 0, 0, 1, 0, 0, -50, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(filteredThroughColorMatrix(picture, matrix).convertToFormat(QImage::Format_ARGB32).pixel(0, 0),
              qRgba(255, 0, 0, 255));
}

// Every red and green level against a blue and an alpha that vary with them: opaque rows as video
// frames are, then rows of partial and zero alpha.
QImage generatedPicture() {
    QImage picture(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < 256; ++y) {
        // Since 37 is odd, the 64 lower rows get 64 different alphas: row 192 gives 192, row 193
        // gives 229, and row 194 wraps to 10.
        const int alpha = y < 192 ? 255 : (y * 37) % 256;
        for (int x = 0; x < 256; ++x) picture.setPixel(x, y, qRgba(x, y, (x * 7 + y * 3) % 256, alpha));
    }
    return picture;
}

// Returns the worst single channel of the worst pixel, so one stray pixel is enough to fail a
// case. It walks the size of the first picture, so the second must be at least as large.
int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST(ColorMatrixFilterTest, GradesStayWithinOneLevelOfTheExactFormula) {
    struct Case {
        const char* name;
        ColorGrade grade;
    };
    // Settings are first varied one at a time from the defaults; the last two cases set six values
    // by position, to catch errors that only add up in combination.
    const Case cases[] = {
        {"neutral", {}},
        {"brightness up", {.brightness = 1.0}},
        {"brightness down", {.brightness = -1.0}},
        {"exposure up", {.exposure = 4.0}},
        {"exposure down", {.exposure = -4.0}},
        {"contrast up", {.contrast = 1.0}},
        {"contrast down", {.contrast = -1.0}},
        {"grey", {.saturation = 0.0}},
        {"saturated", {.saturation = 2.0}},
        {"warm", {.temperature = 1.0}},
        {"cold", {.temperature = -1.0}},
        {"vibrant", {.vibrance = 1.0}},
        {"dull", {.vibrance = -1.0}},
        {"everything at once", {0.3, 1.5, 0.4, 1.7, -0.6, 0.8}},
        {"everything at the edge", {-1.0, 4.0, 1.0, 2.0, 1.0, 1.0}},
    };
    const QImage picture = generatedPicture();
    for (const Case& c : cases) {
        // The cases share one expectation, so the trace tells which grade failed.
        SCOPED_TRACE(c.name);
        const ColorMatrix matrix = colorGradeMatrix(c.grade);
        EXPECT_LE(largestChannelDifference(filteredThroughColorMatrix(picture, matrix),
                                           testing::exactlyFilteredThroughColorMatrix(picture, matrix)),
                  1);
    }
}

}  // namespace
}  // namespace kavro
