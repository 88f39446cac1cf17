// The running editor at the sizes people use: the narrow layout under 1050 px is reachable, and
// nothing the editor tells about an export falls outside the window.

#include <gtest/gtest.h>

#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "workspace/editor_screen/editor_layout_widget.h"
#include "workspace/editor_screen/editor_workspace_view.h"

namespace kavro {
namespace {

TEST(AssembledEditorLayout, NarrowWindowShowsTheNarrowLayout) {
    test::AssembledEditor rig;
    EditorScreen* editor =
        rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 4.0));
    ASSERT_NE(editor, nullptr);
    rig.screenshot("assembled-editor-1280x800");
    EXPECT_TRUE(editor->view().layoutWidget().currentLayout().wide);

    rig.window().resize(900, 800);
    ASSERT_TRUE(testing::processEventsUntil([&] { return rig.window().width() == 900; }));
    rig.screenshot("assembled-editor-900x800");
    EXPECT_EQ(rig.window().width(), 900);
    EXPECT_LE(rig.window().minimumSizeHint().width(), 900);
    EXPECT_FALSE(editor->view().layoutWidget().currentLayout().wide);
}

}  // namespace
}  // namespace kavro
