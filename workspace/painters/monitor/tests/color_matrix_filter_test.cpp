#include "workspace/painters/monitor/color_matrix_filter.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

TEST(ColorMatrixFilterTest, EveryPixelGoesThroughTheMatrixOnStraightColours) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(100, 50, 200, 255));
    picture.setPixel(1, 0, qRgba(100, 50, 200, 128));
    // Swap red and blue, brighten green by 30, keep alpha.
    const ColorMatrix matrix{0, 0, 1, 0, 0, 0, 1, 0, 0, 30, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    const QImage filtered =
        filteredThroughColorMatrix(picture, matrix).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(filtered.pixel(0, 0), qRgba(200, 80, 100, 255));
    const QRgb half = filtered.pixel(1, 0);
    EXPECT_EQ(qAlpha(half), 128);
    EXPECT_NEAR(qRed(half), 200, 2);
    EXPECT_NEAR(qGreen(half), 80, 2);
}

TEST(ColorMatrixFilterTest, ChannelsAreClampedTo0To255) {
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 10, 0, 255));
    const ColorMatrix matrix{2, 0, 0, 0, 0, 0, 1, 0, 0, -50, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(filteredThroughColorMatrix(picture, matrix).convertToFormat(QImage::Format_ARGB32).pixel(0, 0),
              qRgba(255, 0, 0, 255));
}

}  // namespace
}  // namespace kavro
