#include "shell/screens/brand_logo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shell/screens/wordmark_view.h"

namespace kavro {
namespace {

QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int brightPixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) > 200;
    return count;
}

TEST(BrandLogo, TwoLogosReadTheWordmarkAssetOnce) {
    BrandLogo first(48);
    BrandLogo second(100);
    WordmarkView view;
    EXPECT_EQ(wordmarkAssetLoads(), 1);
    ASSERT_NE(sharedWordmarkPainter(), nullptr);
    EXPECT_EQ(first.height(), 48);
    EXPECT_EQ(second.size(), QSize(258, 100));
    EXPECT_EQ(first.accessibleName(), "Kavro — logo officiel");
}

TEST(BrandLogo, PaintsTheIconAndTheWhiteWordmark) {
    BrandLogo logo(100);
    const QImage image = render(logo);
    // The wordmark's white letters stand right of the 100-wide icon and its gap.
    EXPECT_GT(brightPixels(image, QRect(110, 30, 140, 40)), 200);
    // Above and below the 42-high wordmark box nothing is drawn there.
    EXPECT_EQ(brightPixels(image, QRect(110, 0, 140, 25)), 0);
}

}  // namespace
}  // namespace kavro
