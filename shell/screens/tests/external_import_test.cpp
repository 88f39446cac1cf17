/*
 * Runs video imports end to end: a request goes into the coordinator, the home screen's import
 * host takes it up, and the outcome is read from a result file looked up by the request id.
 * ImportRig signs in, shows the home and waits for it to have a workspace and be idle. Imports
 * finish after the request call returns, so tests poll with waitUntil before checking the result
 * and the screen on top.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include "media/testing/generated_media.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/projects/project_procedures.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/external_import_host.h"
#include "shell/screens/open_editor_registry.h"
#include "shell/screens/projects_screen.h"
#include "shell/screens/screen_stack.h"
#include "shell/screens/tests/backend_screen_rig.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

using testing::waitUntil;

QString requestId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The signed-in home over a real backend, with the process's import queue writing its results into
// a folder of the test.
struct ImportRig {
    // Members are destroyed in reverse, so the stack and its screens go before the registry,
    // coordinator and backend they refer to.
    test::BackendScreenRig backend;
    QTemporaryDir media;
    QTemporaryDir results;
    ImportRequestCoordinator coordinator{ImportResultWriter(results.path())};
    OpenEditorRegistry registry;
    test::WidgetScreenStack stack;
    ProjectsScreen* home = nullptr;

    ImportRig() {
        backend.signInDemo();
        home = new ProjectsScreen(backend.homeSetup(coordinator, registry, stack));
        stack.pushScreen(home);
        stack.widget.resize(1200, 800);
        stack.widget.show();
        waitUntil([&] { return home->home().selectedWorkspace().has_value() && !home->home().busy(); });
    }

    // A result file that does not exist yet reads as empty, which is what the waits poll for.
    QByteArray result(const QString& id) const {
        QFile file(coordinator.results().resultPath(id));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Null while the home screen is on top, which is how a test sees that no editor opened.
    EditorScreen* editor() { return qobject_cast<EditorScreen*>(stack.widget.currentWidget()); }
};

TEST(ExternalImport, AVideoBecomesAProjectThatOpensAndItsRequestIsReady) {
    ImportRig rig;
    // The 100-letter base name exceeds the 80 characters a project name keeps, so the import has
    // to shorten it.
    const QString video =
        testing::makeVideoWithSound(rig.media.path(), QString(100, QChar('v')) + ".mp4", 1.0);
    const QString id = requestId();
    rig.coordinator.runImportRequestSerially(video, id);

    ASSERT_TRUE(waitUntil([&] { return !rig.result(id).isEmpty(); }, 60000));
    EXPECT_TRUE(rig.result(id).contains("\"status\":\"ready\"")) << rig.result(id).toStdString();
    ASSERT_NE(rig.editor(), nullptr);
    const ProjectSession& session = rig.editor()->session();
    EXPECT_EQ(session.name(), QString(80, QChar('v')));  // cut to its first 80 characters
    EXPECT_EQ(session.document().clips().size(), 1u);
    EXPECT_EQ(session.mediaPaths().size(), 1);
    EXPECT_GE(session.revision(), 1);
    ASSERT_FALSE(rig.home->home().projects().isEmpty());
    EXPECT_EQ(rig.home->home().projects().front().value("id").toString(), session.projectId());
    EXPECT_FALSE(rig.editor()->controller().isBusy());
}

TEST(ExternalImport, AFileWithoutPictureIsInvalidMedia) {
    ImportRig rig;
    // A sine tone encoded as AAC and nothing else, so the mp4 holds sound but no video stream.
    const QString soundOnly = testing::makeMedia(rig.media.path(), "son.mp4",
                                                 {"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac"});
    const QString id = requestId();
    rig.coordinator.runImportRequestSerially(soundOnly, id);
    ASSERT_TRUE(waitUntil([&] { return !rig.result(id).isEmpty(); }, 60000));
    EXPECT_TRUE(rig.result(id).contains("\"error_code\":\"invalid_media\"")) << rig.result(id).toStdString();
    EXPECT_EQ(rig.home->importHost().noticeText(), "La vidéo ne contient aucune piste vidéo lisible.");
    EXPECT_EQ(rig.editor(), nullptr);
}

TEST(ExternalImport, WaitsWhileTheOpenEditorExportsAndGoesOnAfterwards) {
    ImportRig rig;
    const QJsonObject created =
        testing::await(createWorkspaceProject(*rig.backend.client, testing::kDemoWorkspace, "Projet ouvert"));
    rig.home->home().openProject(created);
    ASSERT_TRUE(waitUntil([&] { return rig.editor() && !rig.editor()->session().isBusy(); }));
    EditorScreen* editor = rig.editor();
    editor->controller().setExporting(true);

    const QString video = testing::makeVideoWithSound(rig.media.path(), "attente.mp4", 1.0);
    const QString id = requestId();
    rig.coordinator.runImportRequestSerially(video, id);
    // The import has met the busy editor and scheduled a retry; without this wait the checks below
    // could pass before the import was even attempted.
    ASSERT_TRUE(waitUntil([&] { return rig.home->importHost().retryPending(); }));
    // The condition is constantly false, so the wait lasts its full 1500 ms and its result is
    // ignored.
    waitUntil([] { return false; }, 1500);  // more than one retry goes by
    EXPECT_TRUE(rig.coordinator.hasPendingImports());
    EXPECT_TRUE(rig.result(id).isEmpty());
    EXPECT_EQ(rig.editor(), editor);

    // Clearing the flag is the one thing the test does here; the pending retry then picks the same
    // request up again.
    editor->controller().setExporting(false);
    ASSERT_TRUE(waitUntil([&] { return !rig.result(id).isEmpty(); }, 60000));
    EXPECT_TRUE(rig.result(id).contains("\"status\":\"ready\"")) << rig.result(id).toStdString();
    EXPECT_NE(rig.editor(), editor);  // the new project opened over it
}

}  // namespace
}  // namespace kavro
