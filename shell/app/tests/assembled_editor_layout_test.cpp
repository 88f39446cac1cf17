// The running editor at the sizes people use: the narrow layout under 1050 px is reachable, and
// nothing the editor tells about an export falls outside the window.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "workspace/editor_screen/editor_layout_widget.h"
#include "workspace/editor_screen/editor_workspace_view.h"
#include "workspace/editor_screen/snack_bar.h"
#include "workspace/export_dialogs/export_dialog.h"
#include "workspace/monitor/monitor_toolbar.h"
#include "workspace/monitor/preview_player_pool.h"

namespace kavro {
namespace {

TEST(AssembledEditorLayout, NarrowWindowShowsTheNarrowLayout) {
    test::AssembledEditor rig;
    EditorScreen* editor =
        rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 4.0));
    ASSERT_NE(editor, nullptr);
    rig.screenshot("assembled-editor-1280x800");
    // 1280 lies above the 1050 px limit. Checking the wide layout first shows that the later
    // change comes from the resize.
    EXPECT_TRUE(editor->view().layoutWidget().currentLayout().wide);

    rig.window().resize(900, 800);
    // The window system may apply a resize later, so the layout is read only once the new width
    // has arrived.
    ASSERT_TRUE(testing::waitUntil([&] { return rig.window().width() == 900; }));
    rig.screenshot("assembled-editor-900x800");
    EXPECT_EQ(rig.window().width(), 900);
    // A hint of 1000, for example, would keep people from making the window 900 wide, and the
    // narrow layout would be out of reach.
    EXPECT_LE(rig.window().minimumSizeHint().width(), 900);
    EXPECT_FALSE(editor->view().layoutWidget().currentLayout().wide);
}

}  // namespace
}  // namespace kavro

namespace kavro {
namespace {

// Maps the widget's rectangle into window coordinates and asks for all of it: in a window 900
// wide, a widget at x 700 with width 250 ends at 950 and fails. The window must be an ancestor of
// the widget, as mapTo requires.
bool insideWindow(const QWidget& widget, const QWidget& window) {
    const QRect box(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    return window.rect().contains(box);
}

// What an export ends with (the status card and the snack bar) lies wholly inside the window, wide
// and narrow.
class AssembledEditorExportNotices : public ::testing::TestWithParam<QSize> {};

TEST_P(AssembledEditorExportNotices, StayInsideTheWindow) {
    const QSize size = GetParam();
    // The rig gets the size at the start, so the import and the whole export run at it.
    test::AssembledEditor rig(size);
    EditorScreen* editor =
        rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 2.0));
    ASSERT_NE(editor, nullptr);
    const QString film = rig.path("out/film.mp4");
    test::answerNextDialog<ExportDialog>([film](ExportDialog* dialog) {
        // The button pressed below opens the file dialog, so its answer has to be arranged first.
        test::answerNextSaveDialog(film);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Choisir le fichier") button->click();
    });
    editor->findChild<MonitorToolbar*>()->buttonFor("Exporter MP4 · Préférences Prenolite")->click();
    ExportStatusPanel& panel = editor->view().exportPanel();
    ASSERT_TRUE(testing::waitUntil([&] { return panel.titleText() == "Vidéo exportée"; }, 120000));
    SnackBar* notice = nullptr;
    ASSERT_TRUE(testing::waitUntil([&] {
        // Searched again at each try, since bars come and go while the export runs and an earlier
        // pointer could be stale.
        const auto bars = editor->findChildren<SnackBar*>(QString(), Qt::FindDirectChildrenOnly);
        notice = bars.isEmpty() ? nullptr : bars.last();
        return notice && notice->text().startsWith("Export terminé : ");
    }));
    rig.screenshot(QStringLiteral("assembled-export-notices-%1x%2").arg(size.width()).arg(size.height()));
    // Notices that do not fit could make the window grow, and the checks below would then pass at
    // a size nobody asked for.
    EXPECT_EQ(rig.window().size(), size);
    EXPECT_TRUE(insideWindow(panel, rig.window()));
    EXPECT_TRUE(insideWindow(*notice, rig.window()));
    // The whole text fits in the bar: nothing is cut at its lower edge.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    // A card lower than its size hint would have its content squeezed even while lying inside the
    // window.
    EXPECT_GE(panel.height(), panel.sizeHint().height());

    // The preview took its players back: the paused monitor shows the picture again.
    const auto& players = editor->panels()->playback().players();
    const std::string clipId = editor->session().document().clips()[0].id;
    EXPECT_TRUE(testing::waitUntil(
        [&] {
            // A player alone is not enough: without a current frame the monitor would still show
            // no picture.
            const auto player = players.playerFor(clipId);
            return player && !player->player->currentFrame().isNull() && !players.errorText();
        },
        20000));
    rig.screenshot(QStringLiteral("assembled-export-restored-%1x%2").arg(size.width()).arg(size.height()));
}

INSTANTIATE_TEST_SUITE_P(WideAndNarrow, AssembledEditorExportNotices,
                         ::testing::Values(QSize(1280, 800), QSize(900, 800)), [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence "1280x800" and "900x800".
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace kavro

namespace kavro {
namespace {

// The licences of what the program ships, reached from the projects screen.
TEST(AssembledLicences, TheProjectsScreenShowsTheShippedLicences) {
    test::AssembledEditor rig;
    auto* button = rig.projects()->findChild<QPushButton*>("licencesButton");
    ASSERT_NE(button, nullptr);
    button->click();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(testing::waitUntil([&] {
        // Searched from the top-level window down, so it does not matter which widget in it is the
        // dialog's parent.
        dialog = rig.window().window()->findChild<QDialog*>("licencesDialog");
        return dialog && dialog->isVisible();
    }));
    auto* names = dialog->findChild<QListWidget*>("licenceNames");
    auto* text = dialog->findChild<QPlainTextEdit*>("licenceText");
    const auto ffmpeg = names->findItems("FFmpeg", Qt::MatchExactly);
    // Exactly one match makes index 0 below valid and shows that the entry is not listed twice.
    ASSERT_EQ(ffmpeg.size(), 1);
    // The text pane follows the current row, so its content is read only after this selection.
    names->setCurrentItem(ffmpeg[0]);
    EXPECT_TRUE(text->toPlainText().contains("FFmpeg"));
    EXPECT_TRUE(text->toPlainText().contains("Copyright"));
    EXPECT_FALSE(names->findItems("TeX Gyre Adventor", Qt::MatchExactly).isEmpty());
    // Lets pending layout and paint events run, so that the picture shows the selected licence.
    QApplication::processEvents();
    dialog->grab().save(QString(KAVRO_SCREENSHOT_DIR) + "/assembled-licences.png");
}

}  // namespace
}  // namespace kavro
