/*
 * Runs saveCompositionPng on a test editor and checks it through one ordered log. The three step
 * callbacks append to log_, so a single comparison shows both which steps ran and in what order.
 * The path prompt also notes whether the editor was exporting at that moment, which shows that the
 * hold begins before the user is asked.
 */
#include "workspace/export_dialogs/composition_png_action.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "media/testing/generated_media.h"
#include "platform/testing/qt_await.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/export_dialogs/tests/one_clip_document.h"

namespace kavro {
namespace {

using namespace kavro::test;
using kavro::testing::await;

class CompositionPngActionTest : public ::testing::Test {
protected:
    void SetUp() override { kavro::testing::ensureTestApplication<QCoreApplication>(); }

    // The callbacks capture the fixture and read chosen_ when they run, so a test can change the
    // answer up to the moment it starts the action.
    CompositionPngSteps steps() {
        return {
            .stopPreview = [this] { log_ << "stop"; },
            .choosePath = [this](const QString& name, const QString& extension) -> std::optional<QString> {
                log_ << name + " " + extension + (rig_.editor->isExporting() ? " while held" : "");
                return chosen_;
            },
            .notice = [this](const QString& message) { log_ << message; }};
    }

    // Declared before chosen_ because the default path is built from this folder; members are
    // initialised in declaration order.
    QTemporaryDir folder_;
    EditorRig rig_{oneClipDocument()};
    std::optional<QString> chosen_ = QDir(folder_.path()).filePath("montage.png");
    QStringList log_;
};

TEST_F(CompositionPngActionTest, SavesTheFrameAtThePlayheadWithTransparencyAndFreesTheEditor) {
    rig_.session->setMediaPath("m1", kavro::testing::makeVideoWithSound(folder_.path(), "m1.mp4", 2.0));
    await(saveCompositionPng(*rig_.editor, steps()));
    EXPECT_EQ(log_, (QStringList{"stop", "Kavro-composition.png png while held",
                                 "Composition PNG enregistrée avec transparence."}));
    QFile saved(*chosen_);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("\x89PNG"));
    EXPECT_FALSE(rig_.editor->isExporting());
}

// The prompt would have answered with a usable path, so the missing log entry and the missing file
// both come from the refusal.
TEST_F(CompositionPngActionTest, AMediaWithoutPathIsTheRefusalsNoticeAndNothingIsAsked) {
    await(saveCompositionPng(*rig_.editor, steps()));
    EXPECT_EQ(log_, (QStringList{"stop", "Reliez les médias avant la capture."}));
    EXPECT_FALSE(QFile::exists(*chosen_));
    EXPECT_FALSE(rig_.editor->isExporting());
}

TEST_F(CompositionPngActionTest, ACancelledChoiceSavesNothingSilently) {
    rig_.session->setMediaPath("m1", kavro::testing::makeVideoWithSound(folder_.path(), "m1.mp4", 2.0));
    chosen_ = std::nullopt;
    await(saveCompositionPng(*rig_.editor, steps()));
    EXPECT_EQ(log_, (QStringList{"stop", "Kavro-composition.png png while held"}));
    EXPECT_FALSE(rig_.editor->isExporting());
}

// The test takes the hold itself, so the flag must still be set at the end: a call that did not
// start must not release a hold it never took.
TEST_F(CompositionPngActionTest, DoesNothingWhileAnExportRuns) {
    rig_.editor->setExporting(true);
    await(saveCompositionPng(*rig_.editor, steps()));
    EXPECT_TRUE(log_.isEmpty());
    EXPECT_TRUE(rig_.editor->isExporting());
}

}  // namespace
}  // namespace kavro
