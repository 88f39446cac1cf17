/*
 * Checks when the cache grades again and when it forgets. Pictures are told apart by
 * QImage::cacheKey: the same key means the kept picture came back, a different one that it was
 * made anew.
 */
#include "workspace/painters/monitor/graded_picture_cache.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

QImage frame(QColor colour) {
    QImage picture(4, 4, QImage::Format_RGBX8888);
    picture.fill(colour);
    return picture;
}

const ColorGrade kBrighter{.brightness = 0.2};

TEST(GradedPictureCacheTest, AFrameIsGradedAgainOnlyWhenItOrItsGradeChanges) {
    GradedPictureCache cache;
    const QImage first = frame(QColor(100, 100, 100));
    const QImage graded = cache.graded("c", first, kBrighter);
    // Brightness 0.2 adds 0.2 x 255 = 51 to each channel: 100 + 51 = 151.
    EXPECT_EQ(graded.pixelColor(0, 0), QColor(151, 151, 151));
    EXPECT_EQ(cache.graded("c", first, kBrighter).cacheKey(), graded.cacheKey());

    const QImage next = frame(QColor(0, 0, 0));
    EXPECT_EQ(cache.graded("c", next, kBrighter).pixelColor(0, 0), QColor(51, 51, 51));
    const QImage regraded = cache.graded("c", next, ColorGrade{.brightness = -0.2});
    // 0 - 51 is below the range and is held at 0.
    EXPECT_EQ(regraded.pixelColor(0, 0), QColor(0, 0, 0));
    // Another clip showing the same frame keeps its own grade.
    EXPECT_EQ(cache.graded("d", next, kBrighter).pixelColor(0, 0), QColor(51, 51, 51));
}

TEST(GradedPictureCacheTest, AClipNotAskedForSinceTheLastSweepIsForgotten) {
    GradedPictureCache cache;
    const QImage picture = frame(QColor(100, 100, 100));
    const qint64 kept = cache.graded("kept", picture, kBrighter).cacheKey();
    const qint64 dropped = cache.graded("dropped", picture, kBrighter).cacheKey();
    // Both clips were asked for before this sweep, so both outlive it. Only "kept" is asked for
    // again before the next one, which therefore drops "dropped".
    cache.forgetUnused();
    cache.graded("kept", picture, kBrighter);
    cache.forgetUnused();
    EXPECT_EQ(cache.graded("kept", picture, kBrighter).cacheKey(), kept);
    EXPECT_NE(cache.graded("dropped", picture, kBrighter).cacheKey(), dropped);
}

}  // namespace
}  // namespace kavro
