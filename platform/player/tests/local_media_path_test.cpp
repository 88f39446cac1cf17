/*
 * Runs isOpenableLocalMediaPath over a table of paths, decoding each one from UTF-8 so that
 * accented names reach it intact, and prints the path when its expectation fails.
 */
#include "platform/player/local_media_path.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

struct PathCase {
    const char* path;
    bool openable;
};

class LocalMediaPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LocalMediaPathTest, OnlyAbsoluteLocalPathsOpen) {
    EXPECT_EQ(isOpenableLocalMediaPath(QString::fromUtf8(GetParam().path)), GetParam().openable)
        << GetParam().path;
}

// A "://" inside an absolute path does not make it a URL, while a line break gets even an absolute
// path refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, LocalMediaPathTest,
    ::testing::Values(PathCase{"/home/léa/Vidéos/clip.mp4", true},
                      PathCase{"/tmp/odd name://still a file.mp4", true}, PathCase{"clip.mp4", false},
                      PathCase{"./clip.mp4", false}, PathCase{"", false}, PathCase{"-", false},
                      PathCase{"--script=/tmp/x.lua", false}, PathCase{"http://example.com/a.mp4", false},
                      PathCase{"file:///tmp/a.mp4", false}, PathCase{"av://lavfi:testsrc", false},
                      PathCase{"ytdl://abc", false}, PathCase{"/tmp/a\nloadfile /etc/passwd", false}));

}  // namespace
}  // namespace kavro
