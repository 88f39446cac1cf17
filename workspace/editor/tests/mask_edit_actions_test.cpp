/*
 * Checks, with c1 selected, how pen points and dragged boxes become a mask on that clip and which
 * of them change the document.
 */
#include "workspace/editor/mask_edit_actions.h"

#include <gtest/gtest.h>

#include "workspace/editor/tests/editor_test_rig.h"

namespace kavro {
namespace {

class MaskEditActionsTest : public ::testing::Test {
protected:
    void SetUp() override { rig.editor->selectClip("c1"); }
    const ClipMask& maskOfC1() const { return rig.session->document().clips()[0].mask; }
    test::EditorRig rig;
};

TEST_F(MaskEditActionsTest, TheThirdPenPointMakesAPenMaskAndEachMoreIsOneEdit) {
    addPenPoint(*rig.editor, {0.2, 0.2});
    addPenPoint(*rig.editor, {0.8, 0.2});
    EXPECT_EQ(maskOfC1().kind, "none");
    // Two points enclose nothing yet: they wait in the editor and leave the document alone.
    EXPECT_EQ(rig.session->changeCounter(), 0);
    addPenPoint(*rig.editor, {0.5, 0.8});
    EXPECT_EQ(maskOfC1().kind, "pen");
    EXPECT_EQ(maskOfC1().points.size(), 3u);
    // The box reaches 0.1 beyond the points, which span 0.2 to 0.8 both ways, so it runs from 0.1
    // to 0.9.
    EXPECT_EQ(maskOfC1().left, 0.1);
    EXPECT_EQ(maskOfC1().bottom, 0.9);
    addPenPoint(*rig.editor, {0.1, 0.5});
    EXPECT_EQ(rig.session->undoStack().size(), 2u);
}

TEST_F(MaskEditActionsTest, TheSixtyFifthPenPointIsIgnored) {
    std::vector<MaskPoint> points(64, MaskPoint{0.5, 0.5});
    rig.editor->setPenPoints(points);
    const qint64 counter = rig.session->changeCounter();
    addPenPoint(*rig.editor, {0.1, 0.1});
    EXPECT_EQ(rig.editor->penPoints().size(), 64u);
    EXPECT_EQ(rig.session->changeCounter(), counter);
}

TEST_F(MaskEditActionsTest, ADraggedBoxFollowsTheToolAndTinyBoxesChangeNothing) {
    rig.editor->setStudioTool(StudioTool::maskEllipse);
    // Dragged from bottom right to top left; the corners are put in order.
    applyDraggedMaskBox(*rig.editor, {0.8, 0.7}, {0.2, 0.3});
    EXPECT_EQ(maskOfC1().kind, "ellipse");
    EXPECT_DOUBLE_EQ(maskOfC1().left, 0.2);
    EXPECT_DOUBLE_EQ(maskOfC1().bottom, 0.7);
    rig.editor->setStudioTool(StudioTool::maskRectangle);
    // This box is tall but only 0.004 wide, so the earlier ellipse stays and no edit is made.
    applyDraggedMaskBox(*rig.editor, {0.2, 0.2}, {0.204, 0.9});
    EXPECT_EQ(maskOfC1().kind, "ellipse");
    EXPECT_EQ(rig.session->changeCounter(), 1);
}

}  // namespace
}  // namespace kavro
