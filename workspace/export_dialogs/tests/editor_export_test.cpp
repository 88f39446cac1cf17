/*
 * Drives EditorExport through whole exports with scripted answers in place of dialogs. The
 * callbacks read settings_ and destination_ when they are called, so a test may change them after
 * the action is built. log_ keeps the order of the preview and close-protection steps, while
 * askedWith_ keeps the settings the prompt was opened with.
 */
#include "workspace/export_dialogs/editor_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "media/testing/generated_media.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_files.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/export_dialogs/tests/one_clip_document.h"

namespace kavro {
namespace {

using namespace kavro::test;
using kavro::testing::await;

class EditorExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        kavro::testing::ensureTestApplication<QCoreApplication>();
        rig_.session->setMediaPath("m1", kavro::testing::makeVideoWithSound(folder_.path(), "m1.mp4", 2.0));
        steps_.askSettings = [this](const ExportSettings& current) {
            askedWith_ = current;
            return settings_;
        };
        steps_.askDestination = [this] { return destination_; };
        steps_.stopPreview = [this] { log_ << "stop"; };
        steps_.restorePreview = [this] {
            log_ << "restore";
            return true;
        };
        // Logs the state of the flag at the time of the call, not just the call, so the log shows
        // that protection is refreshed after the flag has changed, in both directions.
        steps_.refreshCloseProtection = [this] {
            log_ << (rig_.editor->isExporting() ? "protect" : "unprotect");
        };
    }

    QString inFolder(const QString& name) const { return QDir(folder_.path()).absoluteFilePath(name); }

    QTemporaryDir folder_;
    EditorRig rig_{oneClipDocument()};
    EditorExportSteps steps_;
    std::optional<ExportSettings> settings_ = ExportSettings{1280, 720, 25, true};
    std::optional<QString> destination_;
    std::optional<ExportSettings> askedWith_;
    QStringList log_;
};

TEST_F(EditorExportTest, ExportsLockingTheEditorThenReportsThePath) {
    destination_ = inFolder("out.mp4");
    EditorExport action(*rig_.editor, steps_);
    QStringList snacks;
    QObject::connect(&action, &EditorExport::snackBar, [&](const QString& text) { snacks << text; });
    bool lockedDuring = false;
    // The last signal that still reports an export decides the value. Signals with exporting false
    // are skipped, so the release at the end cannot overwrite the answer.
    QObject::connect(&action, &EditorExport::changed, [&] {
        if (action.status().exporting) lockedDuring = !rig_.editor->isEditingAllowed();
    });
    await(action.exportTimelineFromEditor());
    EXPECT_TRUE(lockedDuring);
    EXPECT_TRUE(rig_.editor->isEditingAllowed());
    EXPECT_EQ(rig_.editor->exportSettings(), (ExportSettings{1280, 720, 25, true}));
    EXPECT_EQ(action.status().exportedPath, inFolder("out.mp4"));
    EXPECT_EQ(action.status().failureText, std::nullopt);
    EXPECT_EQ(action.status().progress, 1.0);
    EXPECT_EQ(snacks, QStringList{"Export terminé : " + inFolder("out.mp4")});
    // The editor is released and its close protection refreshed before the preview comes back.
    EXPECT_EQ(log_, (QStringList{"protect", "stop", "unprotect", "restore"}));
    EXPECT_TRUE(QFileInfo(inFolder("out.mp4")).isFile());
}

// A one-byte file already sits at the destination. The test awaits the future without catching
// anything and expects the same words in the status and in the snack bar.
TEST_F(EditorExportTest, RefusalBecomesTheFailureTextAndTheEditorIsFreedAgain) {
    ASSERT_TRUE(kavro::testing::writeFileBytes(inFolder("taken.mp4"), "x"));
    destination_ = inFolder("taken.mp4");
    EditorExport action(*rig_.editor, steps_);
    QStringList snacks;
    QObject::connect(&action, &EditorExport::snackBar, [&](const QString& text) { snacks << text; });
    await(action.exportTimelineFromEditor());
    EXPECT_EQ(action.status().failureText, "Ce fichier existe déjà. Choisissez un nouveau nom.");
    EXPECT_EQ(snacks, QStringList{"Ce fichier existe déjà. Choisissez un nouveau nom."});
    EXPECT_FALSE(rig_.editor->isExporting());
    EXPECT_FALSE(action.status().exporting);
}

// One action is run twice: first the settings are accepted and the destination is cancelled, then
// the settings are cancelled although a destination is ready. The empty log shows that neither run
// reached the protection or preview steps.
TEST_F(EditorExportTest, NoSettingsOrNoDestinationDoesNothing) {
    EditorExport action(*rig_.editor, steps_);
    destination_ = std::nullopt;
    await(action.exportTimelineFromEditor());
    EXPECT_EQ(askedWith_, ExportSettings{});
    settings_ = std::nullopt;
    destination_ = inFolder("never.mp4");
    await(action.exportTimelineFromEditor());
    EXPECT_FALSE(action.status().exporting);
    EXPECT_EQ(log_, QStringList{});
    EXPECT_FALSE(QFileInfo::exists(inFolder("never.mp4")));
}

}  // namespace
}  // namespace kavro
