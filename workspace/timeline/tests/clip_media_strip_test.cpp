/*
 * Pins the numbers behind a tile's media strip: the count of thumbnails for a width, the source
 * time of each, and the height left for the waveform. The functions are called directly with plain
 * values, without a widget.
 */
#include <gtest/gtest.h>

#include "workspace/timeline/clip_tile_painting.h"

// The media strip of a tile: how many thumbnails at which source times, and the waveform height.

namespace kavro {
namespace {

struct FilmstripCase {
    double widthPx;
    std::size_t thumbnails;
};

class Filmstrip : public ::testing::TestWithParam<FilmstripCase> {};

// The width is divided by 100 and rounded up, then held between 1 and 12: 101 px gives 2, 5000 px
// gives 12 and not 50, and 0 px still gives 1.
TEST_P(Filmstrip, OneThumbnailPerHundredPixelsFromOneToTwelve) {
    EXPECT_EQ(static_cast<std::size_t>(thumbnailCount(GetParam().widthPx)), GetParam().thumbnails);
}

INSTANTIATE_TEST_SUITE_P(Widths, Filmstrip,
                         ::testing::Values(FilmstripCase{950, 10}, FilmstripCase{30, 1},
                                           FilmstripCase{5000, 12}, FilmstripCase{0, 1},
                                           FilmstripCase{100, 1}, FilmstripCase{101, 2}));

TEST(FilmstripTimes, EachAtItsShareOfTheSpanNeverPastTheLastMillisecond) {
    TimelineClip clip;
    clip.startMs = 1000;
    clip.endMs = 2000;
    std::vector<std::int64_t> times;
    for (int i = 0; i < 4; ++i) times.push_back(thumbnailTimeMs(clip, i, 4));
    // The span of 1000 ms in 4 shares gives steps of 250 ms, counted from the clip's start in the
    // source.
    EXPECT_EQ(times, (std::vector<std::int64_t>{1000, 1250, 1500, 1750}));
    clip.startMs = 0;
    clip.endMs = 3;
    // The last of 12 falls at 3 * 11 / 12 = 2.75 ms and comes out as 2, still before the end at 3.
    EXPECT_EQ(thumbnailTimeMs(clip, 11, 12), 2);
}

TEST(ClipWaveform, HeightByKindAndTileHeight) {
    EXPECT_EQ(clipWaveformHeight(ClipKind::video, 20), 0.0);
    // Half of the tile's height, 11 of 22, until the limit of 18 takes over: 40 would give 20. A
    // tile 20 high gets no waveform, nor does an image of any height tested here.
    EXPECT_EQ(clipWaveformHeight(ClipKind::video, 22), 11.0);
    EXPECT_EQ(clipWaveformHeight(ClipKind::video, 40), 18.0);
    EXPECT_EQ(clipWaveformHeight(ClipKind::audio, 40), 18.0);
    EXPECT_EQ(clipWaveformHeight(ClipKind::image, 80), 0.0);
}

}  // namespace
}  // namespace kavro
