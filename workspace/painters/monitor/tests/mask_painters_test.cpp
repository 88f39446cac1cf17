#include "workspace/painters/monitor/mask_painters.h"

#include <gtest/gtest.h>

#include <QImage>

#include "media/composition_capture/mask_outline_path.h"

namespace kavro {
namespace {

QImage painted(const auto& painter, QSize size = {1000, 500}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, QSizeF(size));
    return image;
}

bool stroked(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 100; }

ClipMask rectangleMask() {
    ClipMask mask;
    mask.kind = "rectangle";
    return mask;
}

TEST(MaskOutlinePathTest, ShapesFollowTheKindOnTheGivenArea) {
    EXPECT_EQ(maskOutlinePath(rectangleMask(), {1000, 500}).boundingRect(), QRectF(100, 50, 800, 400));
    ClipMask none;
    EXPECT_EQ(maskOutlinePath(none, {1000, 500}).boundingRect(), QRectF(0, 0, 1000, 500));
    ClipMask inverted = rectangleMask();
    inverted.kind = "ellipse";
    inverted.inverted = true;
    const QPainterPath hole = maskOutlinePath(inverted, {1000, 500});
    EXPECT_FALSE(hole.contains(QPointF(500, 250)));
    EXPECT_TRUE(hole.contains(QPointF(120, 60)));
    ClipMask shortPen = rectangleMask();
    shortPen.kind = "pen";
    shortPen.points = {{0.5, 0.5}, {0.6, 0.6}};
    EXPECT_EQ(maskOutlinePath(shortPen, {1000, 500}).boundingRect(), QRectF(100, 50, 800, 400));
}

TEST(MaskOutlinePathTest, RoundedCornersUseTheShorterSideOfTheFrame) {
    ClipMask rounded = rectangleMask();
    rounded.kind = "rounded";
    rounded.left = rounded.top = 0.0;
    rounded.right = rounded.bottom = 1.0;
    const QPainterPath path = maskOutlinePath(rounded, {1920, 1080});
    // A corner radius of 108: the corner point itself is outside, a point 108 in along the edge is in.
    EXPECT_FALSE(path.contains(QPointF(2, 2)));
    EXPECT_TRUE(path.contains(QPointF(109, 1)));
    EXPECT_FALSE(path.contains(QPointF(30, 1)));
}

TEST(MaskOverlayPainterTest, TheDraggedBoxIsOutlinedOverTheMask) {
    MaskOverlayPainter painter;
    painter.mask = rectangleMask();
    painter.dragStart = QPointF(0.2, 0.3);
    painter.dragCurrent = QPointF(0.6, 0.5);
    const QImage image = painted(painter);
    EXPECT_TRUE(stroked(image, 400, 150));   // top edge of the dragged box
    EXPECT_TRUE(stroked(image, 600, 200));   // its right edge
    EXPECT_TRUE(stroked(image, 500, 50));    // the mask's own outline
    EXPECT_FALSE(stroked(image, 400, 200));  // inside, nothing filled
    EXPECT_EQ(image.pixelColor(400, 150).red(), 0xFF);
}

TEST(MaskOverlayPainterTest, PenPointsShowTheirCurveAndHandlesAndHideTheDragBox) {
    MaskOverlayPainter painter;
    painter.penPoints = {{0.1, 0.2}, {0.5, 0.2}};
    painter.dragStart = QPointF(0.7, 0.7);
    painter.dragCurrent = QPointF(0.9, 0.9);
    const QImage image = painted(painter);
    EXPECT_TRUE(stroked(image, 300, 100));   // the straight segment between the two points
    EXPECT_TRUE(stroked(image, 103, 100));   // the ring of radius 3 around the first point
    EXPECT_FALSE(stroked(image, 800, 350));  // no drag box while points exist
    EXPECT_FALSE(stroked(image, 500, 50));   // a mask of kind none draws no outline
}

TEST(MaskPaintersTest, RepaintOnlyWhenAFieldChanges) {
    MaskOverlayPainter a;
    MaskOverlayPainter b = a;
    EXPECT_FALSE(b.shouldRepaint(a));
    b.dragStart = QPointF(0.1, 0.1);
    EXPECT_TRUE(b.shouldRepaint(a));
    MaskOutlinePainter outline{rectangleMask()};
    EXPECT_FALSE(outline.shouldRepaint(MaskOutlinePainter{rectangleMask()}));
    EXPECT_TRUE(outline.shouldRepaint(MaskOutlinePainter{}));
}

}  // namespace
}  // namespace kavro
