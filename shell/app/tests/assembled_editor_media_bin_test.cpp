// The media bin of the running editor: the bin's, the item's and the folder's menus, each entry
// driven as a user would, with the effect seen in the project and in its undo history.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "media/testing/generated_media.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "shell/app/tests/control_table.h"
#include "workspace/mediabin/media_bin_panel.h"
#include "workspace/mediabin/media_bin_tile.h"
#include "workspace/mediabin/media_folder_row.h"

namespace kavro {
namespace {

using testing::waitUntil;

// Clicks that button of the next dialog of that title, from inside the dialog's own event loop;
// gives up (and fails the test) if none comes within the bound.
void clickInNextDialog(const QString& title, const QString& button, int boundMs = 20000) {
    // The timer has to be running before the action that opens the dialog, since that action may
    // not return until the dialog closes.
    auto* poll = new QTimer;
    // This function returns before the first timeout, so the clock is shared with the callback
    // instead of living on the stack.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, title, button, started, boundMs] {
        QDialog* dialog = test::visibleDialogTitled(title);
        QPushButton* target = dialog ? test::buttonLabelled(dialog, button) : nullptr;
        // A dialog that is up without the wanted button counts as not there yet, so polling goes
        // on until both are found or the bound has passed.
        if (!target && started->elapsed() <= boundMs) return;
        // Stopped before the click, because the click can run further event loops in which a live
        // timer would fire and click again. It is inside its own timeout, hence deleteLater.
        poll->stop();
        poll->deleteLater();
        if (target)
            target->click();
        else
            ADD_FAILURE() << "no dialog " << title.toStdString();
    });
    poll->start(20);
}

// The editor of a project made from a 2-second video with sound, and its media bin.
struct BinRig {
    // Declared first, so it is destroyed last; the two pointers below point into what it runs and
    // own nothing.
    test::AssembledEditor rig;
    EditorScreen* editor = nullptr;
    MediaBinPanel* bin = nullptr;

    // On a failed import or a missing panel, bin stays null. The helpers below use it unchecked,
    // so a test must assert it first.
    BinRig() {
        editor = rig.importAsNewProject(testing::makeVideoWithSound(rig.mediaFolder(), "plan.mp4", 2.0));
        if (editor) bin = editor->findChild<MediaBinPanel*>();
    }
    // Asked again on each poll of a wait, so the lambdas see the document as it is after the edit,
    // not the one before it.
    const TimelineDocument& document() const { return editor->session().document(); }
    std::size_t undoSteps() const { return editor->session().undoStack().size(); }

    // The bin rebuilds on the turn of the event loop after a change: waits for what it shows.
    MediaBinTile* tile(const std::string& assetId) const {
        // Tiles are rebuilt after changes, so look one up by asset id just before using it and
        // don't keep the pointer. Null means that no visible tile had the id within 20 seconds.
        MediaBinTile* shown = nullptr;
        waitUntil(
            [&] {
                for (const auto& t : bin->tiles())
                    if (t && t->isVisible() && t->item().id == assetId) shown = t;
                return shown != nullptr;
            },
            20000);
        return shown;
    }
    MediaFolderRow* folderRow() const {
        MediaFolderRow* shown = nullptr;
        waitUntil(
            [&] {
                // Looks at the first row alone, which is enough while the project has at most one
                // folder, as in the test below.
                shown = bin->folderRows().empty() ? nullptr : bin->folderRows().front().data();
                return shown && shown->isVisible();
            },
            20000);
        return shown;
    }

    // Opens a menu with `open`, which returns once the menu has closed, and chooses `entry`.
    static bool choose(const QString& entry, const std::function<void()>& open) {
        // Empty until a menu has been handled, then true if the entry was enabled and chosen,
        // false if it was disabled or absent. An empty value at the end also counts as not chosen.
        auto chosen = std::make_shared<std::optional<bool>>();
        const QPointer<QTimer> poll = test::chooseInNextMenu(entry, chosen);
        open();
        // The timer may already have scheduled its own deletion; asking twice does no harm.
        if (poll) poll->deleteLater();  // no menu came: nothing is left to take the next one
        return chosen->value_or(false);
    }
    // A secondary click on the bin's empty background.
    bool binMenu(const QString& entry) {
        auto* scroll = bin->findChild<QScrollArea*>();
        // 12 pixels in from the left and up from the bottom edge: in a scroll area 400 high that
        // is (12, 388), then expressed in the bin's coordinates because the event goes to the bin.
        const QPoint at = scroll->mapTo(bin, QPoint(12, scroll->height() - 12));
        return choose(entry, [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, bin->mapToGlobal(at));
            // sendEvent hands the event straight to the bin, with no hit test on the widgets under
            // the point, and returns once it has been handled.
            QApplication::sendEvent(bin, &event);
        });
    }
    bool itemMenu(const std::string& assetId, const QString& entry) {
        // The tile is awaited before the menu poll starts, so the poll's time limit isn't spent on
        // a bin that is still rebuilding.
        MediaBinTile* shown = tile(assetId);
        return shown && choose(entry, [&] { shown->menuButton()->click(); });
    }
    bool folderMenu(const QString& entry) {
        MediaFolderRow* row = folderRow();
        return row && choose(entry, [&] { row->optionsButton()->click(); });
    }

    // Types into the folder row's name field once it is shown and holds the focus (it selects its
    // whole text when it takes the focus, which would swallow what was typed before), then Enter.
    bool renameInPlace(const QString& name) {
        // The row can be rebuilt and its field deleted during the waits; the QPointer then turns
        // null instead of dangling.
        QPointer<QLineEdit> field;
        const bool ready = waitUntil(
            [&] {
                MediaFolderRow* row = bin->folderRows().empty() ? nullptr : bin->folderRows().front().data();
                field = row && row->isRenaming() ? row->renameField() : nullptr;
                // The window's own focus widget is set even while the window is inactive, so this
                // tells that the field is ready; the second wait below tells that keys will reach
                // it.
                return field && field->isVisible() && field->window()->focusWidget() == field;
            },
            20000);
        if (!ready) return false;
        // Keys go where the focus is only in the active window; the shortcuts look there too.
        rig.window().activateWindow();
        if (!waitUntil([&] { return field && QApplication::focusWidget() == field; }, 20000)) return false;
        // The typed name must replace the old one: "Nouveau dossier" becomes "Rushes", not a mix
        // of both.
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        // True means the keys were sent. Whether the rename took effect is for the caller to check
        // in the document.
        return true;
    }

    // The editor's text prompt of that title, once it is open.
    static QLineEdit* promptField(const QString& title) {
        QLineEdit* field = nullptr;
        waitUntil(
            [&] {
                QDialog* dialog = test::visibleDialogTitled(title);
                field = dialog ? dialog->findChild<QLineEdit*>("promptField") : nullptr;
                return field != nullptr;
            },
            20000);
        return field;
    }
};

// The steps build on each other: the folder created first is renamed, holds the video, is emptied
// and then removed, and the video goes last because the item steps need it. Reordering them breaks
// the later rows.
TEST(AssembledEditorMediaBin, EveryEntryOfTheBinItemAndFolderMenusActs) {
    BinRig b;
    ASSERT_NE(b.bin, nullptr);
    test::ControlTable table("Media bin menus");
    // A copy of the id, which keeps naming the item while its label, file and folder change.
    const std::string video = b.document().assets()[0].id;

    // Read again before the actions whose history is checked, so that each row measures its own
    // single step.
    std::size_t steps = b.undoSteps();
    const bool created =
        b.binMenu("Nouveau dossier") && waitUntil([&] { return b.document().folders().size() == 1; }, 20000);
    table.row("Nouveau dossier", "secondary click on the bin's background",
              created && b.undoSteps() == steps + 1, "folder \"Nouveau dossier\" in the bin, one undo step");
    steps = b.undoSteps();
    // No menu is opened here: a new folder's row is expected to start in rename mode by itself.
    // Testing created first also keeps folders()[0] from being read on an empty list.
    const bool named = created && b.renameInPlace("Rushes") &&
                       waitUntil([&] { return b.document().folders()[0].label == "Rushes"; }, 20000);
    table.row("Renommer (new folder, in place)", "type \"Rushes\" in the row's name field, Enter",
              named && b.undoSteps() == steps + 1, "folder renamed, one undo step");

    const QString tone = testing::makeTone(b.rig.mediaFolder(), "voix.wav", 1.0);
    // The answer is set up before the menu entry that opens the file dialog is chosen.
    test::answerNextFileDialog(tone);
    const bool imported = b.binMenu("Importer des médias") &&
                          waitUntil([&] { return b.document().assets().size() == 2; }, 30000);
    table.row("Importer des médias", "secondary click on the bin's background, choose a WAV file", imported,
              "second media item in the bin");

    steps = b.undoSteps();
    // itemMenu has returned by the time the prompt is looked for, so the prompt is filled in from
    // here and not from a timer.
    QLineEdit* prompt =
        b.itemMenu(video, "Renommer") ? BinRig::promptField(QStringLiteral("Renommer le média")) : nullptr;
    bool blankKeptOpen = false;
    if (prompt) {
        EXPECT_EQ(prompt->selectedText(), QString::fromStdString(b.document().assets()[0].label));
        prompt->setText("   ");
        QTest::keyClick(prompt, Qt::Key_Return);
        // Lets a close caused by Enter take effect before the check that the dialog is still open.
        QApplication::processEvents();
        blankKeptOpen = test::visibleDialogTitled(QStringLiteral("Renommer le média")) != nullptr;
        prompt->setText("Plan large");
        test::buttonLabelled(prompt->window(), "Enregistrer")->click();
    }
    // Without a prompt blankKeptOpen stays false and the 20-second wait is skipped. Exactly one
    // new step also shows that the blank attempt left none.
    table.row("Renommer (media item)",
              "item menu; a blank name and Enter, then \"Plan large\" and \"Enregistrer\" in the prompt",
              blankKeptOpen &&
                  waitUntil([&] { return b.document().assets()[0].label == "Plan large"; }, 20000) &&
                  b.undoSteps() == steps + 1,
              "prompt stays open on the blank name; item renamed, one undo step");

    const QString other = testing::makeVideoWithSound(b.rig.mediaFolder(), "autre.mp4", 2.0);
    test::answerNextFileDialog(other);
    const QString id = QString::fromStdString(video);
    table.row("Relier le média", "item menu, choose another file of the same length",
              b.itemMenu(video, "Relier le média") &&
                  waitUntil([&] { return b.editor->session().mediaPaths().value(id) == other; }, 30000),
              "the item's file is the chosen one");

    steps = b.undoSteps();
    // The entry carries the folder's current label, so it depends on the rename to "Rushes" above.
    table.row("Dossier : Rushes", "item menu",
              b.itemMenu(video, "Dossier : Rushes") &&
                  waitUntil([&] { return b.document().assets()[0].folder == b.document().folders()[0].id; },
                            20000) &&
                  b.undoSteps() == steps + 1,
              "item moved into the folder, one undo step");

    // The item now lies in the folder, so the folder is opened to bring its tile into view for the
    // next menu.
    MediaFolderRow* row = b.folderRow();
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !b.editor->controller().openFolderId().isEmpty(); }, 20000));
    steps = b.undoSteps();
    table.row("Déplacer à la racine", "open the folder, item menu",
              b.itemMenu(video, "Déplacer à la racine") &&
                  waitUntil([&] { return b.document().assets()[0].folder.empty(); }, 20000) &&
                  b.undoSteps() == steps + 1,
              "item back at the root, one undo step");
    // Back to the root, where the folder's row is looked up for its menu.
    b.bin->parentButton()->click();
    ASSERT_TRUE(waitUntil([&] { return b.editor->controller().openFolderId().isEmpty(); }, 20000));

    steps = b.undoSteps();
    const bool typed = b.folderMenu("Renommer ici") && b.renameInPlace("Sons");
    table.row("Renommer ici", "folder menu, type \"Sons\" in the row's name field, Enter",
              typed && waitUntil([&] { return b.document().folders()[0].label == "Sons"; }, 20000) &&
                  b.undoSteps() == steps + 1,
              "folder renamed in place, one undo step");

    steps = b.undoSteps();
    // Entries are matched by their beginning, so this finds "Retirer le dossier, conserver les
    // médias".
    const bool removeChosen = b.folderMenu("Retirer le dossier");
    // Waited for before the row call: C++ leaves the order of argument evaluation open, and the
    // message below reads the counts that this change produces.
    const bool folderGone = waitUntil([&] { return b.document().folders().empty(); }, 20000);
    table.row("Retirer le dossier, conserver les médias", "folder menu",
              removeChosen && folderGone && b.document().assets().size() == 2 && b.undoSteps() == steps + 1,
              QStringLiteral("folder gone, both media kept, one undo step (chosen %1, %2 folders, %3 media, "
                             "%4 undo steps)")
                  .arg(removeChosen)
                  .arg(b.document().folders().size())
                  .arg(b.document().assets().size())
                  .arg(qint64(b.undoSteps() - steps)));

    // The project was made from this video, so removing the item has to lower this count too.
    const std::size_t clips = b.document().clips().size();
    steps = b.undoSteps();
    // Started before the menu, so the confirmation is clicked when it opens, even if the menu call
    // is still waiting on it.
    clickInNextDialog(QStringLiteral("Retirer le média ?"), QStringLiteral("Retirer du projet"));
    table.row("Retirer du projet", "item menu, confirm \"Retirer du projet\"",
              b.itemMenu(video, "Retirer du projet") &&
                  waitUntil([&] { return b.document().assets().size() == 1; }, 20000) &&
                  b.document().clips().size() < clips && b.undoSteps() == steps + 1,
              "media item and its clips removed, one undo step");
}

}  // namespace
}  // namespace kavro
