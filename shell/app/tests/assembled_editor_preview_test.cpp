// The running editor's monitor with real libmpv players: a reopened project shows its picture
// while paused, without a press on Play.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>

#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "workspace/editor_screen/editor_header.h"
#include "workspace/editor_screen/editor_workspace_view.h"
#include "workspace/monitor/preview_player_pool.h"

namespace kavro {
namespace {

// ffmpeg's own decode of the frame at that time, fitted into the player's picture as the player
// fits it (black bars around).
QImage ffmpegFrame(const QString& video, double seconds, QSize size, const QString& folder) {
    const QString name = QStringLiteral("frame-%1.png").arg(seconds);
    testing::makeMedia(folder, name,
                       {"-ss", QString::number(seconds), "-i", video, "-frames:v", "1", "-vf",
                        QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease,"
                                       "pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
                            .arg(size.width())
                            .arg(size.height())});
    return QImage(QDir(folder).filePath(name)).convertToFormat(QImage::Format_RGB32);
}

// Mean difference of the grey levels of two pictures of one size, 0..255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / ((a.height() / 4.0) * (a.width() / 4.0));
}

// The picture of the clip's player, as the monitor draws it; null while there is none or the
// monitor shows a playback problem.
QImage shownPicture(EditorScreen& editor) {
    const auto& players = editor.panels()->playback().players();
    const std::string clipId = editor.session().document().clips()[0].id;
    const auto player = players.playerFor(clipId);
    if (!player || players.errorText()) return {};
    return player->player->currentFrame().convertToFormat(QImage::Format_RGB32);
}

// Reopened in the same run, or after the program was closed and started again.
class AssembledEditorPreview : public ::testing::TestWithParam<bool> {};

TEST_P(AssembledEditorPreview, AReopenedProjectShowsItsFrameWhilePaused) {
    const bool restart = GetParam();
    test::AssembledEditor rig;
    const QString video = testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 4.0);
    EditorScreen* editor = rig.importAsNewProject(video);
    ASSERT_NE(editor, nullptr);
    const QString projectId = editor->session().projectId();
    ASSERT_TRUE(testing::waitUntil([&] { return !shownPicture(*editor).isNull(); }, 20000));

    editor->view().header().saveButton()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return !editor->session().isUnsynced(); }, 20000));
    editor->leaveEditor();
    ASSERT_TRUE(rig.waitForProjects());
    if (restart) {
        rig.restart();
    } else {
        const auto project =
            std::find_if(rig.projects()->home().projects().begin(), rig.projects()->home().projects().end(),
                         [&](const QJsonObject& p) { return p.value("id").toString() == projectId; });
        ASSERT_NE(project, rig.projects()->home().projects().end());
        rig.projects()->home().openProject(*project);
    }

    ASSERT_TRUE(testing::waitUntil([&] { return rig.editorReady(); }, 30000));
    EditorScreen* reopened = rig.editor();
    QElapsedTimer sinceLoaded;
    sinceLoaded.start();
    ASSERT_TRUE(testing::waitUntil([&] { return !shownPicture(*reopened).isNull(); }, 20000))
        << "still no picture; the monitor says "
        << reopened->panels()->playback().players().errorText().value_or("nothing").toStdString();
    EXPECT_LT(sinceLoaded.elapsed(), 2000);
    EXPECT_FALSE(reopened->controller().preview().isPlaying());
    rig.screenshot("assembled-editor-reopened");

    // The picture is the video's frame at the playhead (0 s), not a placeholder.
    const QImage shown = shownPicture(*reopened);
    const QImage expected = ffmpegFrame(video, 0.0, shown.size(), rig.mediaFolder());
    ASSERT_EQ(expected.size(), shown.size());
    EXPECT_LT(meanDifference(shown, expected), 12.0);
}

// A file handed over while a project is open: the open editor lets its players go for the import,
// the new project opens over it, and the editor underneath, when the user comes back to it, shows
// its frame while paused, without pressing Play.
TEST(AssembledEditorPreviewAfterImport, TheEditorUnderAnImportedProjectShowsItsFrameAgain) {
    test::AssembledEditor rig;
    EditorScreen* first =
        rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 2.0));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(testing::waitUntil([&] { return !shownPicture(*first).isNull(); }, 20000));
    const QPointer<EditorScreen> under(first);

    EditorScreen* second =
        rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "second.mp4", 2.0));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_TRUE(under);
    EXPECT_TRUE(
        testing::waitUntil([&] { return under && !under->controller().preview().isReleased(); }, 20000))
        << "the players released for the import stay away";

    second->leaveEditor();
    ASSERT_TRUE(testing::waitUntil([&] { return rig.editor() == first; }, 20000));
    EXPECT_TRUE(testing::waitUntil([&] { return !shownPicture(*first).isNull(); }, 20000))
        << "no picture; the monitor says "
        << first->panels()->playback().players().errorText().value_or("nothing").toStdString();
    EXPECT_FALSE(first->controller().preview().isPlaying());
    rig.screenshot("assembled-editor-back-under-import");
}

INSTANTIATE_TEST_SUITE_P(SameRunOrAfterARestart, AssembledEditorPreview, ::testing::Bool());

}  // namespace
}  // namespace kavro
