/*
 * Checks how a mask becomes an outline and how pointer gestures become masks. The path tests scale
 * masks given in shares of the frame to pixel outlines, then probe them with points or compare
 * their segments. The drawing tests cover the steps before that: clamping a pointer position,
 * turning a drag into a box or a pen point, and deciding when a tap closes a pen outline.
 */
#include <gtest/gtest.h>

#include "document/edit/mask_drawing.h"
#include "document/edit/mask_path.h"

namespace kavro {
namespace {

// The box is the middle half of the frame on both axes; the radius is left at its default.
ClipMask maskOf(const std::string& kind, bool inverted = false) {
    ClipMask mask;
    mask.kind = kind;
    mask.left = 0.25;
    mask.top = 0.25;
    mask.right = 0.75;
    mask.bottom = 0.75;
    mask.inverted = inverted;
    return mask;
}

TEST(BuildMaskPath, EachKindCoversWhatItShould) {
    constexpr double w = 1920, h = 1080;
    // On 1920x1080 the box spans 480 to 1440 by 270 to 810. The corner probe therefore lies one
    // pixel inside the rectangle, where an ellipse or a rounded corner has already cut the area
    // away.
    const PathPoint centre{960, 540}, corner{481, 271}, outside{100, 100};
    struct Case {
        ClipMask mask;
        bool centre, corner, outside;
    } cases[] = {
        {maskOf("rectangle"), true, true, false},     {maskOf("ellipse"), true, false, false},
        {maskOf("ellipse", true), false, true, true}, {maskOf("rounded"), true, false, false},
        {maskOf("none"), true, true, true},           {maskOf("none", true), true, true, true},
        {maskOf("pen"), true, true, false},  // fewer than 3 points: its rectangle
    };
    for (const auto& c : cases) {
        const MaskPath path = buildMaskPath(c.mask, w, h);
        EXPECT_EQ(maskPathContains(path, centre), c.centre) << c.mask.kind << c.mask.inverted;
        EXPECT_EQ(maskPathContains(path, corner), c.corner) << c.mask.kind << c.mask.inverted;
        EXPECT_EQ(maskPathContains(path, outside), c.outside) << c.mask.kind << c.mask.inverted;
    }
}

TEST(BuildMaskPath, RoundedCornerRadiusIsAShareOfTheFramesShorterSide) {
    ClipMask mask = maskOf("rounded");
    mask.left = 0.0;
    mask.top = 0.0;
    mask.right = 1.0;
    mask.bottom = 1.0;
    const MaskPath path = buildMaskPath(mask, 1920, 1080);
    // The default radius gives 108 pixels, which is 0.1 of the height 1080; a share of the width
    // would give 192.
    EXPECT_EQ(path.shape[0].to, (PathPoint{108, 0}));
    EXPECT_EQ(path.shape[1].to, (PathPoint{1920 - 108, 0}));
    EXPECT_EQ(path.shape[2].to, (PathPoint{1920, 108}));
}

TEST(BuildMaskPath, PenCurveUsesTheHandlesAndClosesOnTheFirstPoint) {
    ClipMask mask;
    mask.kind = "pen";
    // The fields are x, y, then the incoming and outgoing handles as offsets from the point. On
    // 100x200, the first point's outgoing handle lands at (0.1 + 0.1) * 100 = 20, and the second's
    // incoming one at (0.1 - 0.05) * 200 = 10.
    mask.points = {MaskPoint{0.1, 0.1, 0, 0, 0.1, 0}, MaskPoint{0.9, 0.1, 0, -0.05, 0, 0},
                   MaskPoint{0.5, 0.9}};
    const MaskPath path = buildMaskPath(mask, 100, 200);
    // One move, three curves and a close: the third curve returns to the first point before the
    // close.
    ASSERT_EQ(path.shape.size(), 5u);
    EXPECT_EQ(path.shape[0].verb, PathVerb::moveTo);
    EXPECT_EQ(path.shape[1].control1, (PathPoint{20, 20}));
    EXPECT_EQ(path.shape[1].control2, (PathPoint{90, 10}));
    EXPECT_EQ(path.shape[1].to, (PathPoint{90, 20}));
    EXPECT_EQ(path.shape[3].to, (PathPoint{10, 20}));
    EXPECT_EQ(path.shape[4].verb, PathVerb::close);
    EXPECT_TRUE(maskPathContains(path, {50, 80}));
}

TEST(MaskDrawing, DraggedBoxesAreOrderedAndTinyOnesIgnored) {
    const auto box = draggedMaskBox("rectangle", {0.8, 0.7}, {0.2, 0.3});
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->left, 0.2);
    EXPECT_DOUBLE_EQ(box->top, 0.3);
    EXPECT_DOUBLE_EQ(box->right, 0.8);
    EXPECT_DOUBLE_EQ(box->bottom, 0.7);
    EXPECT_EQ(box->radius, 0.1);
    EXPECT_FALSE(box->inverted);
    // One thin side is enough to drop the drag: 0.004 wide is ignored despite a height of 0.4,
    // while 0.006 is kept.
    EXPECT_FALSE(draggedMaskBox("ellipse", {0.2, 0.2}, {0.204, 0.6}));
    EXPECT_EQ(draggedMaskBox("ellipse", {0.2, 0.2}, {0.206, 0.6}).value().kind, "ellipse");
}

TEST(MaskDrawing, PositionsClampToTheOverlayAndHandlesMirror) {
    EXPECT_EQ(normalizedOverlayPosition(-10, 300, 200, 100), (MaskPosition{0.0, 1.0}));
    EXPECT_EQ(normalizedOverlayPosition(50, 25, 200, 100), (MaskPosition{0.25, 0.25}));
    // An overlay with no size yields the origin instead of a division by zero.
    EXPECT_EQ(normalizedOverlayPosition(5, 5, 0, 0), (MaskPosition{0.0, 0.0}));
    // The outgoing handle is the drag itself, (0.2, -0.1), and the incoming one its opposite,
    // (-0.2, 0.1).
    const MaskPoint point = draggedPenPoint({0.5, 0.5}, {0.7, 0.4});
    EXPECT_DOUBLE_EQ(point.outX, 0.2);
    EXPECT_DOUBLE_EQ(point.inY, 0.1);
    EXPECT_EQ(point.x, 0.5);
}

TEST(MaskDrawing, ATapNearTheFirstPointClosesOnlyFromThreePoints) {
    const std::vector<MaskPoint> two{{0.5, 0.5}, {0.8, 0.5}};
    std::vector<MaskPoint> three = two;
    three.push_back({0.6, 0.8});
    // On an overlay 1000 wide these taps fall 11 and 12 pixels from the first point, one on each
    // side of the closing distance.
    const MaskPoint near{0.5 + 11.0 / 1000, 0.5};
    const MaskPoint far{0.5 + 12.0 / 1000, 0.5};
    EXPECT_TRUE(tapClosesPenOutline(three, near, 1000, 500));
    EXPECT_FALSE(tapClosesPenOutline(three, far, 1000, 500));
    EXPECT_FALSE(tapClosesPenOutline(two, near, 1000, 500));
}

}  // namespace
}  // namespace kavro
