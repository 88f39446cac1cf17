/*
 * Feeds hand-made sound frames to the reducer and checks the 512 peaks it returns: which bucket a
 * frame falls into, how its two channels become one value, and that the size of the chunks does
 * not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "media/cache/waveform_peaks.h"

namespace kavro {
namespace {

// Packs each pair as two adjacent 4-byte floats in the machine's byte order, 8 bytes a frame.
QByteArray frames(std::initializer_list<std::pair<float, float>> values) {
    QByteArray bytes;
    for (auto [left, right] : values) {
        bytes.append(reinterpret_cast<const char*>(&left), 4);
        bytes.append(reinterpret_cast<const char*>(&right), 4);
    }
    return bytes;
}

TEST(WaveformPeakReducer, NoFrameGivesNoPeaks) {
    WaveformPeakReducer reducer(1000);
    EXPECT_TRUE(reducer.peaks().isEmpty());
    // One byte short of a frame, so it must not count as sound.
    reducer.append(QByteArray(7, '\0'));
    EXPECT_TRUE(reducer.peaks().isEmpty());
}

TEST(WaveformPeakReducer, LouderChannelClampedIntoItsBucket) {
    // 1 ms holds 8 frames: frame j lands in bucket j × 64.
    WaveformPeakReducer reducer(1);
    // Frame 0 gives 0.5, the larger absolute value of its channels; -2.0 is clamped to 1, and NaN
    // beside 0 gives 0. Frame 7 falls into bucket 448; frame 8 would fall into 512, one past the
    // end.
    reducer.append(frames({{0.25f, -0.5f},
                           {-2.0f, 0.1f},
                           {NAN, 0.0f},
                           {0.0f, 0.0f},
                           {0.0f, 0.0f},
                           {0.0f, 0.0f},
                           {0.0f, 0.0f},
                           {0.75f, 0.0f},
                           {0.9f, 0.9f}}));
    const QList<double> peaks = reducer.peaks();
    ASSERT_EQ(peaks.size(), 512);
    EXPECT_DOUBLE_EQ(peaks[0], 0.5);
    EXPECT_DOUBLE_EQ(peaks[64], 1.0);
    EXPECT_DOUBLE_EQ(peaks[128], 0.0);
    EXPECT_DOUBLE_EQ(peaks[448], 0.75);
    EXPECT_FLOAT_EQ(peaks[511], 0.9f);  // past the stated length: the last bucket
    EXPECT_DOUBLE_EQ(peaks[1], 0.0);
}

TEST(WaveformPeakReducer, FramesCutAcrossChunksAreJoined) {
    WaveformPeakReducer whole(1), split(1);
    const QByteArray bytes = frames({{0.1f, 0.2f}, {0.3f, -0.4f}, {0.5f, 0.6f}});
    whole.append(bytes);
    // Three bytes at a time cut the 24 bytes inside floats as well as between the channels of a
    // frame.
    for (int i = 0; i < bytes.size(); i += 3) split.append(bytes.mid(i, 3));
    EXPECT_EQ(split.peaks(), whole.peaks());
    // Frame 1 lands in bucket 64 with the larger of 0.3 and 0.4.
    EXPECT_FLOAT_EQ(split.peaks()[64], 0.4f);
}

}  // namespace
}  // namespace kavro
