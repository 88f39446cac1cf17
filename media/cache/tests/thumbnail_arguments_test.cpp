/*
 * Checks the argument list given to ffmpeg as plain data, without starting a process: which
 * options appear, in what order, and how times are written.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "media/cache/thumbnail_extractor.h"

namespace kavro {
namespace {

TEST(ThumbnailArguments, OneScaledPngFrameToStandardOutput) {
    // 1500 ms becomes "1.5". Placed before -i, -ss seeks in the input; the height -1 keeps the
    // picture's proportions.
    EXPECT_EQ(thumbnailArguments("file:/m/a.mp4", 1500, false, 320),
              (QStringList{"-nostdin", "-v", "error", "-ss", "1.5", "-threads", "1", "-i", "file:/m/a.mp4",
                           "-frames:v", "1", "-vf", "scale=320:-1", "-f", "image2pipe", "-vcodec", "png",
                           "pipe:1"}));
    // The time is passed here too but must leave no -ss.
    EXPECT_EQ(thumbnailArguments("file:/m/p.png", 1500, true, 1920),
              (QStringList{"-nostdin", "-v", "error", "-threads", "1", "-i", "file:/m/p.png", "-frames:v",
                           "1", "-vf", "scale=1920:-1", "-f", "image2pipe", "-vcodec", "png", "pipe:1"}));
}

TEST(ThumbnailArguments, TimesIgnoreTheLocale) {
    const QLocale saved;
    // French writes a decimal comma, which would break the argument. Qt and the C library keep
    // separate locales, so both are switched.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    std::setlocale(LC_ALL, "fr_FR.UTF-8");
    // Index 4 is the value after -ss.
    EXPECT_EQ(thumbnailArguments("file:/a", 40, false, 320).at(4), "0.04");
    EXPECT_EQ(thumbnailArguments("file:/a", 0, false, 320).at(4), "0");
    EXPECT_EQ(thumbnailArguments("file:/a", 3'723'001, false, 320).at(4), "3723.001");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace kavro
