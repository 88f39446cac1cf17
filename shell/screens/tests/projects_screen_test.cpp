/*
 * Drives a ProjectsScreen on a widget stack against a test backend and checks what a user meets:
 * listing, creating, reopening and leaving projects, and opening project files. The screen tests
 * build a ProjectsRig, wait for the home to settle, act through a button or a call on the home,
 * then wait until the editor is, or is no longer, the stack's current widget. Loading and saving
 * finish later through the event loop, so a check placed before its wait would read a half-done
 * state. The ordering test at the end uses no screen and calls the sorting function directly.
 */
#include "shell/screens/projects_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "document/tests/document_builders.h"
#include "platform/testing/test_files.h"
#include "shell/backend/testing/fifo_trap.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/projects/project_file.h"
#include "shell/projects/project_list_order.h"
#include "shell/projects/project_procedures.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/open_editor_registry.h"
#include "shell/screens/screen_stack.h"
#include "shell/screens/tests/backend_screen_rig.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

using testing::await;
using testing::waitUntil;

// Matches the whole label exactly, so the tests depend on the French wording. Null means that no
// button carries the text.
QPushButton* buttonOf(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Members are destroyed in reverse order, so the stack goes before the registry, the coordinator
// and the backend that homeSetup was given. Keep those three declared above it.
struct ProjectsRig {
    test::BackendScreenRig backend;
    ImportRequestCoordinator coordinator{ImportResultWriter(QString())};
    OpenEditorRegistry registry;
    test::WidgetScreenStack stack;
    ProjectsScreen* screen = nullptr;

    // What the ".kavro" question answers.
    std::optional<QString> pickedFile;
    QTemporaryDir files;

    ProjectsRig() {
        // Signing in precedes building the screen, because the tests expect a workspace to be
        // selected without any sign-in step of their own.
        backend.signInDemo();
        ProjectsScreenSetup setup = backend.homeSetup(coordinator, registry, stack);
        // Stands in for the file picker and answers at once. The lambda reads pickedFile when it
        // is called, so a test can change the path between two clicks; it captures this, so the
        // rig must stay where it was built.
        setup.pickProjectFile = [this](std::function<void(std::optional<QString>)> picked) {
            picked(pickedFile);
        };
        screen = new ProjectsScreen(std::move(setup));
        stack.pushScreen(screen);
        stack.widget.resize(1200, 800);
        stack.widget.show();
    }

    // False means the wait ran out, which is why callers wrap it in ASSERT_TRUE. Idle alone says
    // nothing about a selected workspace, so tests that need one wait for both conditions.
    bool idle() {
        return waitUntil([&] { return !screen->home().busy(); });
    }
    // The cast gives null when another kind of screen is on top, so the same call also tells that
    // no editor is showing.
    EditorScreen* editor() { return qobject_cast<EditorScreen*>(stack.widget.currentWidget()); }
    // Hidden dialogs are skipped, since a closed dialog can remain a child of the screen. The
    // search covers the projects screen alone; a dialog that belongs to the editor has to be
    // looked up there.
    QDialog* dialog() {
        for (QDialog* shown : screen->findChildren<QDialog*>())
            if (shown->isVisible()) return shown;
        return nullptr;
    }
};

TEST(ProjectsScreen, ListsTheWorkspacesAndTheirProjects) {
    ProjectsRig rig;
    ASSERT_TRUE(rig.idle());
    // The selection has to be present before it is dereferenced further down.
    ASSERT_TRUE(waitUntil(
        [&] { return rig.screen->home().selectedWorkspace().has_value() && !rig.screen->home().busy(); }));
    EXPECT_FALSE(rig.screen->home().workspaces().isEmpty());
    EXPECT_EQ(rig.screen->workspaceSelector()->count(), rig.screen->home().workspaces().size());
    EXPECT_EQ(*rig.screen->home().selectedWorkspace(), testing::kDemoWorkspace);
    EXPECT_TRUE(rig.screen->newProjectButton()->isEnabled());
    EXPECT_EQ(rig.screen->signOutButton()->toolTip(), "Déconnexion");
    EXPECT_EQ(rig.screen->projectCards().size(), rig.screen->home().projects().size());
    EXPECT_EQ(rig.editor(), nullptr);  // nothing opened before: no project to reopen
}

TEST(ProjectsScreen, CreatesAProjectThatOpensInTheEditorAndComesBackInTheList) {
    ProjectsRig rig;
    ASSERT_TRUE(waitUntil(
        [&] { return rig.screen->home().selectedWorkspace().has_value() && !rig.screen->home().busy(); }));
    rig.screen->newProjectButton()->click();
    QDialog* prompt = rig.dialog();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->windowTitle(), "Nouveau projet");
    // The entry has two spaces in front and one behind; the session name checked below has
    // neither, so the name is trimmed on the way.
    QTest::keyClicks(prompt->findChild<QLineEdit*>("promptField"), "  Reportage du lundi ");
    buttonOf(prompt, "Enregistrer")->click();

    ASSERT_TRUE(waitUntil([&] { return rig.editor() != nullptr; }));
    EditorScreen* editor = rig.editor();
    // The home still reports opening while the editor is up. The wait after leaveEditor expects
    // that state to clear.
    EXPECT_TRUE(rig.screen->home().opening());
    ASSERT_TRUE(waitUntil([&] { return !editor->session().isBusy(); }));
    EXPECT_EQ(editor->session().name(), "Reportage du lundi");
    EXPECT_EQ(rig.registry.mostRecentEditor(), editor);

    // Leaving ends through the event loop, so the wait covers both the stack and the home. The
    // editor pointer is not used again after this call.
    editor->leaveEditor();
    ASSERT_TRUE(waitUntil([&] { return rig.editor() == nullptr && !rig.screen->home().opening(); }));
    ASSERT_TRUE(rig.idle());
    EXPECT_EQ(rig.registry.mostRecentEditor(), nullptr);
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_FALSE(rig.screen->home().projects().isEmpty());
    EXPECT_EQ(rig.screen->home().projects().front().value("name").toString(), "Reportage du lundi");
}

TEST(ProjectsScreen, OpensAProjectFromItsCardAndReopensItAtTheNextStart) {
    ProjectsRig rig;
    ASSERT_TRUE(waitUntil(
        [&] { return rig.screen->home().selectedWorkspace().has_value() && !rig.screen->home().busy(); }));
    // The project is created through the client, without the home taking part, so the list must be
    // loaded again before a card for it can be found.
    const QJsonObject created =
        await(createWorkspaceProject(*rig.backend.client, testing::kDemoWorkspace, "Plan séquence"));
    rig.screen->home().loadWorkspaceProjects(testing::kDemoWorkspace);
    ASSERT_TRUE(rig.idle());
    // A card's object name is "projectCard:" followed by the project id, which finds the right
    // card even when two projects share a name.
    QPushButton* card = rig.screen->findChild<QPushButton*>("projectCard:" + created.value("id").toString());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->text().contains("Révision "));
    card->click();
    ASSERT_TRUE(waitUntil([&] { return rig.editor() != nullptr; }));
    EditorScreen* editor = rig.editor();
    ASSERT_TRUE(waitUntil([&] { return !editor->session().isBusy(); }));
    editor->leaveEditor();
    ASSERT_TRUE(waitUntil([&] { return rig.editor() == nullptr; }));

    // A new home of the same user opens the project it had open last.
    auto* again = new ProjectsScreen(rig.backend.homeSetup(rig.coordinator, rig.registry, rig.stack));
    rig.stack.pushScreen(again);
    // Nothing is clicked here, so the editor can come only from the new home acting by itself.
    ASSERT_TRUE(waitUntil([&] { return rig.editor() != nullptr; }));
    EXPECT_EQ(rig.editor()->session().projectId(), created.value("id").toString());
}

// Leaving with an edit the cloud did not take asks first, and staying keeps the edit in the editor.
TEST(ProjectsScreen, LeavingWithWorkNotInTheCloudAsksAndStayingKeepsIt) {
    ProjectsRig rig;
    ASSERT_TRUE(rig.idle());
    const QJsonObject created =
        await(createWorkspaceProject(*rig.backend.client, testing::kDemoWorkspace, "Montage à garder"));
    // Takes the JSON object the backend returned, so this test needs neither a list reload nor a
    // card.
    rig.screen->home().openProject(created);
    ASSERT_TRUE(waitUntil([&] { return rig.editor() && !rig.editor()->session().isBusy(); }));
    EditorScreen* editor = rig.editor();
    ProjectSession& session = editor->session();

    rig.backend.backend.reset();  // the cloud goes away; the local copy still takes the edit
    // The command hands back the document unchanged. What the rest of the test needs from it is a
    // session that counts as unsynced.
    editor->controller().applyEditCommand([](const TimelineDocument& document) { return document; });
    // Equal counters mean the last change has been saved. The snapshot below is taken after that,
    // so it can be compared with the document once the user has chosen to stay.
    ASSERT_TRUE(waitUntil([&] { return session.lastSavedCounter() == session.changeCounter(); }));
    const TimelineDocument edited = session.document();

    editor->leaveEditor();
    QDialog* question = nullptr;
    // The predicate also stores the dialog it finds. It searches under the editor, because the
    // question is a child of that screen and not of the projects screen.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (QDialog* shown : editor->findChildren<QDialog*>())
                if (shown->isVisible()) question = shown;
            return question != nullptr;
        },
        20000));
    EXPECT_EQ(question->windowTitle(), "Projet non synchronisé");
    buttonOf(question, "Rester")->click();
    // Runs what the click may have queued, so a departure that was merely posted would show in the
    // next check.
    QApplication::processEvents();
    EXPECT_EQ(rig.editor(), editor);
    EXPECT_TRUE(session.isUnsynced());
    // The two checks measure different things: the counters agree because the edit is saved, while
    // isUnsynced stays true because the cloud has not taken it.
    EXPECT_EQ(session.changeCounter(), session.lastSavedCounter());
    EXPECT_EQ(session.document(), edited);
}

// The file is read off the UI thread under the busy state; the project comes up in the editor once
// the read and the backend are done.
TEST(ProjectsScreen, OpensAKavroFileAsANewProjectInTheEditor) {
    ProjectsRig rig;
    ASSERT_TRUE(waitUntil(
        [&] { return rig.screen->home().selectedWorkspace().has_value() && !rig.screen->home().busy(); }));
    // The file name differs from the project name inside it, so the name check below proves that
    // the name is read from the content.
    rig.pickedFile = rig.files.filePath("vacances.kavro");
    writeProjectFile(ProjectFileContent{"Film de vacances", test::simpleParts().build(), {}},
                     *rig.pickedFile);

    rig.screen->openFileButton()->click();
    ASSERT_TRUE(waitUntil([&] { return rig.editor() && !rig.editor()->session().isBusy(); }));
    EXPECT_EQ(rig.editor()->session().name(), "Film de vacances");
    // The builder runs a second time here, so the comparison relies on simpleParts() giving equal
    // documents on each build.
    EXPECT_EQ(rig.editor()->session().document(), test::simpleParts().build());
    EXPECT_FALSE(rig.screen->home().errorText());
}

// Whatever stands under the chosen name, the refusal is the same notice; a FIFO never holds the
// screen.
TEST(ProjectsScreen, AKavroFileThatCannotBeReadGivesTheOpeningNotice) {
    ProjectsRig rig;
    ASSERT_TRUE(waitUntil(
        [&] { return rig.screen->home().selectedWorkspace().has_value() && !rig.screen->home().busy(); }));
    // The directory and the FIFO carry the .kavro ending too, so the name alone cannot cause the
    // refusal.
    const QString folder = rig.files.filePath("dossier.kavro");
    const QString fifo = rig.files.filePath("fifo.kavro");
    const QString broken = rig.files.filePath("coupé.kavro");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(testing::plantFifo(fifo));
    // JSON cut off right after its first key: the file can be read but not parsed.
    ASSERT_TRUE(testing::writeFileBytes(broken, "{\"format\":"));
    // One rig serves all four paths, so each refusal must also leave the screen able to take the
    // next click.
    for (const QString& path : {rig.files.filePath("absent.kavro"), folder, fifo, broken}) {
        rig.pickedFile = path;
        rig.screen->openFileButton()->click();
        // Opening a FIFO for reading normally blocks until a writer appears; this wait would then
        // run out. The streamed path tells which of the four cases failed.
        ASSERT_TRUE(waitUntil([&] { return !rig.screen->home().busy(); })) << path.toStdString();
        EXPECT_EQ(rig.screen->home().errorText(),
                  "Ouverture impossible. Vérifiez le fichier et vos droits sur ce workspace.")
            << path.toStdString();
        EXPECT_EQ(rig.editor(), nullptr);
    }
}

TEST(ProjectsScreen, OrdersTheRecentlyOpenedFirst) {
    const auto row = [](const char* id) { return QJsonObject{{"id", id}}; };
    const std::vector<RecentProject> recent{{"w", "c", "C", ""}, {"w", "a", "A", ""}};
    // The recent list gives c, then a, and that order wins over the input order. The rows it does
    // not mention, b and d, follow in the order they came: a b c d becomes c a b d.
    const QList<QJsonObject> ordered = orderByRecent({row("a"), row("b"), row("c"), row("d")}, recent);
    QStringList ids;
    for (const QJsonObject& project : ordered) ids << project.value("id").toString();
    EXPECT_EQ(ids, QStringList({"c", "a", "b", "d"}));
}

}  // namespace
}  // namespace kavro
