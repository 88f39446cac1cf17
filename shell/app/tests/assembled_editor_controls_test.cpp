// Every visible control of the running editor reaches its action: the editor as the application
// assembles it, each control driven as a user would, its effect observed.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSemaphore>
#include <QTimer>
#include <QToolButton>

#include "document/timeline_clip.h"
#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "shell/app/tests/control_table.h"
#include "shell/projects/project_file.h"
#include "speech/capture/capture_download_dialog.h"
#include "workspace/editor/editor_edit_actions.h"
#include "workspace/editor_screen/editor_header.h"
#include "workspace/editor_screen/editor_workspace_view.h"
#include "workspace/editor_screen/snack_bar.h"
#include "workspace/export_dialogs/export_dialog.h"
#include "workspace/monitor/monitor_toolbar.h"

namespace kavro {
namespace {

using testing::waitUntil;

// The editor of a project made from a 4-second video with sound.
struct OpenEditor {
    // The editor pointer leads into what this rig runs. The tests check it for null before they
    // use the accessors below, which dereference it unchecked.
    test::AssembledEditor rig;
    EditorScreen* editor = nullptr;
    QString video;

    OpenEditor() {
        video = testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 4.0);
        editor = rig.importAsNewProject(video);
    }
    ProjectSession& session() const { return editor->session(); }
    EditorController& controller() const { return editor->controller(); }
    std::size_t undoSteps() const { return session().undoStack().size(); }
    std::size_t clipCount() const { return session().document().clips().size(); }
    QString snackBarText() const {
        // The newest: one that is going away may still be there.
        const auto bars = editor->findChildren<SnackBar*>(QString(), Qt::FindDirectChildrenOnly);
        // Without a bar the text is empty, so a prefix check fails and the wait simply goes on.
        return bars.isEmpty() ? QString() : bars.last()->text();
    }
    // Compares only the start, because a message can go on with a file path.
    bool waitForSnackBar(const QString& start) const {
        return waitUntil([&] { return snackBarText().startsWith(start); }, 30000);
    }
};

// "Enregistrer sous…" onto a slow disk (its file queue held on a latch): the window goes on (a
// timer fires, a notice says the file is being written), the close check waits for the file, and
// once the disk answers the file is there before the close is allowed.
TEST(AssembledEditorControls, SaveAsOntoASlowDiskKeepsTheWindowLiveAndTheCloseWaitsForTheFile) {
    OpenEditor open;
    ASSERT_NE(open.editor, nullptr);
    QSemaphore latch;
    // The semaphore starts at zero, so this task blocks the file queue until the release below,
    // and the save has to wait behind it.
    open.editor->projectFileWork().run<void>([&] { latch.acquire(); });
    const QString projectFile = open.rig.path("out/lent.kavro");
    // Arranged before the click, since the notice is expected as soon as click returns and the
    // dialog must have been answered by then.
    test::answerNextSaveDialog(projectFile);
    open.editor->view().header().saveAsButton()->click();
    EXPECT_EQ(open.snackBarText(), "Enregistrement du fichier projet…");
    open.rig.screenshot("save-as-slow-disk");

    // Empty means that the close check has not answered yet, which is different from an answer of
    // false.
    std::optional<bool> closeAllowed;
    bool fileThereAtTheAnswer = false;
    open.editor->checkEditorCanClose([&](bool canClose) {
        closeAllowed = canClose;
        // Looked up inside the callback: a look after the wait could find a file written only
        // after the close was allowed.
        fileThereAtTheAnswer = QFileInfo::exists(projectFile);
    });
    bool timerFired = false;
    // A zero timer fires only when the event loop turns, so it would stay silent if the save
    // blocked the window's thread.
    QTimer::singleShot(0, [&] { timerFired = true; });
    ASSERT_TRUE(waitUntil([&] { return timerFired; }));
    EXPECT_FALSE(closeAllowed.has_value());
    EXPECT_FALSE(QFileInfo::exists(projectFile));

    // Ends the blocking task, after which the queued save can run and the close check can answer.
    latch.release();
    ASSERT_TRUE(waitUntil([&] { return closeAllowed.has_value(); }, 30000));
    EXPECT_TRUE(*closeAllowed);
    EXPECT_TRUE(fileThereAtTheAnswer);
    EXPECT_TRUE(open.waitForSnackBar("Projet enregistré : " + projectFile));
    // Reading the file back and comparing it with the live document also catches a file that
    // exists but is incomplete.
    EXPECT_EQ(readProjectFile(projectFile).document, open.session().document());
}

TEST(AssembledEditorControls, HeaderAndMonitorToolbar) {
    OpenEditor open;
    ASSERT_NE(open.editor, nullptr);
    test::ControlTable table("Header and monitor toolbar");
    EditorHeader& header = open.editor->view().header();
    auto* toolbar = open.editor->findChild<MonitorToolbar*>();
    ASSERT_NE(toolbar, nullptr);

    header.saveButton()->click();
    // The wait ends in its own statement before the row is built: C++ does not fix the order in
    // which arguments are evaluated, and the row's text reads the snack bar.
    const bool synchronised = open.waitForSnackBar("Projet synchronisé");
    table.row("Enregistrer", "click", synchronised,
              "cloud save ran; snack bar \"" + open.snackBarText() + "\"");

    // The name has no extension, so the save has to add it: "out/mon projet" must become "out/mon
    // projet.kavro".
    const QString projectFile = open.rig.path("out/mon projet");
    test::answerNextSaveDialog(projectFile);
    header.saveAsButton()->click();
    // The file is looked for only after the message has appeared, as && stops at a failed wait.
    const bool saved =
        open.waitForSnackBar("Projet enregistré : ") && QFileInfo::exists(projectFile + ".kavro");
    table.row("Enregistrer sous… (Ctrl+Maj+S)", "click, type a name without extension in the save dialog",
              saved, "file \"mon projet.kavro\" written; snack bar \"" + open.snackBarText() + "\"");

    // Each tool differs from the one before it, so from the second entry on a click without effect
    // fails its row. Selection comes last and leaves the monitor in that mode for the clip edits
    // below.
    const std::vector<std::pair<QString, StudioTool>> tools{
        {"Déplacer dans le moniteur (H)", StudioTool::move},
        {"Échelle : glisser pour agrandir ou réduire", StudioTool::scale},
        {"Rotation : glisser pour tourner", StudioTool::rotate},
        {"Créer un texte (T)", StudioTool::text},
        {"Plume : clics et tangentes ; cliquer le premier point ou Entrée pour fermer", StudioTool::maskPen},
        {"Masque rectangulaire", StudioTool::maskRectangle},
        {"Masque elliptique", StudioTool::maskEllipse},
        {"Masque rectangle arrondi · Haut/Bas : rayon", StudioTool::maskRounded},
        {"Sélection du moniteur", StudioTool::select},
    };
    for (const auto& [tooltip, tool] : tools) {
        QToolButton* button = toolbar->buttonFor(tooltip);
        ASSERT_NE(button, nullptr) << tooltip.toStdString();
        // Counted before the click so that a clip added by the tool itself can be told in the row.
        const std::size_t clipsBefore = open.clipCount();
        button->click();
        const QString added =
            open.clipCount() > clipsBefore ? QStringLiteral(", a text clip added") : QString();
        table.row(tooltip, "click", open.controller().studioTool() == tool && button->isChecked(),
                  "monitor tool active, button checked" + added);
    }

    // Taken after the tool loop, so clips added there belong to the starting point. With 2 clips
    // and 1 undo step, removing must give 1 and 2, and undoing must lead back to 2 and 1.
    const std::size_t steps = open.undoSteps();
    const std::size_t clips = open.clipCount();
    // Removal acts on the selection, so the clip is chosen here and not left to whatever the tool
    // clicks selected.
    open.controller().selectClip(open.session().document().clips()[0].id);
    toolbar->buttonFor("Retirer le clip sélectionné")->click();
    table.row("Retirer le clip sélectionné", "select the video clip, click",
              open.clipCount() == clips - 1 && open.undoSteps() == steps + 1, "clip removed, one undo step");
    toolbar->buttonFor("Annuler (Ctrl+Z)")->click();
    table.row("Annuler (Ctrl+Z)", "click", open.clipCount() == clips && open.undoSteps() == steps,
              "clip back, undo step taken back");
    toolbar->buttonFor("Rétablir (Ctrl+Maj+Z)")->click();
    table.row("Rétablir (Ctrl+Maj+Z)", "click", open.clipCount() == clips - 1, "clip removed again");
    // Takes the redone removal back, so the clip is there again for the capture and the export.
    open.controller().undoEdit();

    const QString tone = testing::makeTone(open.rig.mediaFolder(), "voix.wav", 2.0);
    // The path is captured by value, so the handler does not depend on when the dialog opens.
    test::answerNextDialog<QFileDialog>([tone](QFileDialog* dialog) {
        dialog->selectFile(tone);
        // QFileDialog declares accept as protected; through QDialog it is public.
        static_cast<QDialog*>(dialog)->accept();
    });
    toolbar->buttonFor("Importer vidéos, audio et images")->click();
    // The project began with the video as its one media item, so a count of two means that the
    // tone has arrived.
    table.row("Importer vidéos, audio et images", "click, choose a WAV file in the open dialog",
              waitUntil([&] { return open.session().document().assets().size() == 2; }, 30000),
              "second media item in the bin");

    const QString capture = open.rig.path("out/capture.png");
    test::answerNextSaveDialog(capture);
    toolbar->buttonFor("Capturer la composition en PNG transparent")->click();
    // The size is tested because an empty file would exist too; for a missing file QFileInfo gives
    // 0.
    const bool captured =
        open.waitForSnackBar("Composition PNG enregistrée") && QFileInfo(capture).size() > 0;
    table.row("Capturer la composition en PNG transparent", "click, choose a file in the save dialog",
              captured, "PNG written; snack bar \"" + open.snackBarText() + "\"");

    toolbar->buttonFor("Ouvrir Prenolite · capturer l’écran")->click();
    CaptureDownloadDialog* download = nullptr;
    // The dialog is searched among the top-level windows, and one that exists but is still hidden
    // does not count.
    const bool offered = waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((download = qobject_cast<CaptureDownloadDialog*>(top)) && download->isVisible()) return true;
        return false;
    });
    table.row("Ouvrir Prenolite · capturer l’écran", "click (no capture program installed)", offered,
              "download dialog of the capture program opened");
    // Closed before the export, whose handlers wait for dialogs of their own. The pointer is null
    // when no such dialog was found.
    if (download) download->reject();

    // Export: the settings dialog, the destination dialog in the videos folder, the status card
    // while running and when done, the preview back afterwards.
    const QString film = open.rig.path("out/film.mp4");
    // Shared, because the nested handlers each hold a copy of the pointer and the test reads the
    // string after they have run.
    auto startFolder = std::make_shared<QString>();
    test::answerNextDialog<ExportDialog>([film, startFolder](ExportDialog* dialog) {
        // The file dialog's handler is set up before the button is pressed, so it is ready when
        // that press opens the dialog.
        test::answerNextDialog<QFileDialog>([film, startFolder](QFileDialog* save) {
            *startFolder = save->directory().absolutePath();
            test::chooseInFileDialog(save, film);
        });
        test::buttonLabelled(dialog, "Choisir le fichier")->click();
    });
    toolbar->buttonFor("Exporter MP4 · Préférences Prenolite")->click();
    ExportStatusPanel& panel = open.editor->view().exportPanel();
    const bool running = waitUntil([&] { return panel.isVisible() && open.controller().isExporting(); });
    open.rig.screenshot("assembled-export-running");
    // Kept now, because the panel's title is replaced once the export is done and the row reports
    // both.
    const QString runningTitle = panel.titleText();
    const bool done = waitUntil([&] { return panel.titleText() == "Vidéo exportée"; }, 120000);
    open.rig.screenshot("assembled-export-done");
    table.row("Exporter MP4 · Préférences Prenolite",
              "click, \"Choisir le fichier\", choose a file in the save dialog",
              running && done && QFileInfo(film).size() > 0 && *startFolder == open.rig.videosFolder() &&
                  QFileInfo::exists(open.rig.path("data/Molvane/Kavro/export-preferences.json")),
              "save dialog opened in the videos folder; card \"" + runningTitle + "\" then \"" +
                  panel.titleText() + "\"; MP4 written; export preferences saved");
    const auto& players = open.editor->panels()->playback().players();
    // An empty pool could report no error either, so the wait also asks for at least one player.
    table.row("(after the export)", "wait",
              waitUntil([&] { return !players.players().empty() && !players.errorText(); }, 20000),
              "preview players back at the playhead");

    // Left until last: leaving closes the editor, and the header, panel and players used above are
    // references into it.
    header.leaveButton()->click();
    table.row("Projets récents", "click", open.rig.waitForProjects(), "projects screen shown, editor closed");
}

}  // namespace
}  // namespace kavro
