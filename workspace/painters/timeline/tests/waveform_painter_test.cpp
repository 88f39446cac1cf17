/*
 * Checks the waveform painter at three points: how a peak value becomes a bar height, how a pixel
 * column becomes a peak index, and which changed inputs ask for a repaint. Images are 40 px high,
 * so the centre line lies at y 20 and a full bar reaches 19 px to each side.
 */
#include "workspace/painters/timeline/waveform_painter.h"

#include <gtest/gtest.h>

#include "painting.h"

namespace kavro {
namespace {

const QRgb kBar = qRgb(0xB1, 0xEE, 0xD1);

// Counts the pixels in row y that match the bar colour exactly; blended pixels do not count.
int barCount(const QImage& image, int y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == kBar ? 1 : 0;
    return count;
}

TEST(WaveformPainter, OneBarEveryTwoPixelsAsHighAsTheRootOfThePeak) {
    const QImage image =
        test::paintInto(WaveformPainter(std::vector<double>(10, 0.25), 1000, 0, 1000), 100, 40);
    EXPECT_EQ(barCount(image, 15), 50);   // x = 0, 2 … 98
    // sqrt(0.25) is 0.5, and half of 19 is 9.5, so the bar runs from y 10.5 to 29.5.
    EXPECT_EQ(image.pixel(2, 11), kBar);  // half height 9.5 around 20
    EXPECT_FALSE(test::isPainted(image, 2, 9));
    EXPECT_FALSE(test::isPainted(image, 3, 15));
}

TEST(WaveformPainter, MapsTheSourceSpanOntoThePeaksOfTheWholeMedia) {
    std::vector<double> peaks(100, 0.0);
    const WaveformPainter painter(peaks, 10000, 2000, 4000);
    // Halfway across the span is 3000 ms, which is 30 % of the media and so index 30 of 100.
    EXPECT_EQ(painter.peakIndexAt(100, 200), 30u);
    EXPECT_EQ(painter.peakIndexAt(0, 200), 20u);
    const WaveformPainter toTheEnd(peaks, 10000, 0, 10000);
    // The right edge maps to index 100, one past the end, and is clamped.
    EXPECT_EQ(toTheEnd.peakIndexAt(200, 200), 99u);  // never past the last peak
}

TEST(WaveformPainter, ClampsPeaksAndDrawsNothingWithoutData) {
    const QImage loud = test::paintInto(WaveformPainter({5.0}, 1000, 0, 1000), 20, 40);
    EXPECT_EQ(loud.pixel(0, 1), kBar);  // drawn as 1: half height 19
    EXPECT_FALSE(test::isPainted(loud, 0, 0));
    const QImage negative = test::paintInto(WaveformPainter({-0.5}, 1000, 0, 1000), 20, 40);
    EXPECT_EQ(barCount(negative, 10), 0);
    // Without peaks or a duration even the centre line is left out, hence the probes at y 20.
    for (const WaveformPainter& nothing :
         {WaveformPainter({}, 1000, 0, 1000), WaveformPainter({0.5}, 0, 0, 1000)}) {
        const QImage image = test::paintInto(nothing, 20, 40);
        EXPECT_FALSE(test::isPainted(image, 0, 20));
        EXPECT_FALSE(test::isPainted(image, 10, 20));
    }
}

TEST(WaveformPainter, RepaintsForOtherPeaksOrSpanOnly) {
    const WaveformPainter base({0.5}, 1000, 0, 1000);
    EXPECT_FALSE(base.shouldRepaint(WaveformPainter({0.5}, 2000, 0, 1000)));  // the duration is not compared
    EXPECT_TRUE(base.shouldRepaint(WaveformPainter({0.4}, 1000, 0, 1000)));
    EXPECT_TRUE(base.shouldRepaint(WaveformPainter({0.5}, 1000, 1, 1000)));
    EXPECT_TRUE(base.shouldRepaint(WaveformPainter({0.5}, 1000, 0, 999)));
}

}  // namespace
}  // namespace kavro
