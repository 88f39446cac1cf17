#include "host/program_icon.h"

#include <gtest/gtest.h>

#include <QImage>

namespace kavro {
namespace {

// The icon the desktop shows for the window: present at the small and the large sizes, not blank.
TEST(ProgramIcon, HasEverySizeFromSixteenToTwoHundredFiftySix) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage picture = icon.pixmap(size, size).toImage();
        EXPECT_GT(qAlpha(picture.pixel(size / 2, size / 2)), 0) << size;
    }
}

}  // namespace
}  // namespace kavro
