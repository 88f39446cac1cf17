#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "media/testing/media_tool_children.h"
#include "shell/app/app_screens.h"
#include "shell/app/backend_auth_source.h"
#include "shell/app/navigator.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/projects/project_procedures.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/open_editor_registry.h"
#include "shell/screens/projects_screen.h"
#include "shell/screens/tests/backend_screen_rig.h"
#include "shell/startup/licence_registry.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/session/project_session.h"

namespace kavro::test {

// The application's own screens over a real kavro-backend: the signed-in home on the application's
// navigator, whose projects open in editor screens made as the application makes them (libmpv
// players, media cache, desktop drop target). The window is shown and active, so keys go where
// the focus is.
struct AppEditorRig {
    BackendScreenRig backend;
    BackendAuthSource auth{*backend.client};
    QTemporaryDir results;
    QTemporaryDir media;
    ImportRequestCoordinator coordinator{ImportResultWriter(results.path())};
    OpenEditorRegistry registry;
    Navigator navigator;
    LicenceRegistry licences;
    AppScreens screens{
        auth, coordinator, registry, licences, backend.support.path(), [this] { return &navigator; }};
    ProjectsScreen* home = nullptr;

    AppEditorRig() {
        backend.signInDemo();
        const QString user = backend.userId();
        navigator.resetTo(user, [&] {
            home = static_cast<ProjectsScreen*>(screens.signedInHome(user));
            return home;
        });
        navigator.resize(1400, 900);
        navigator.show();
        navigator.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&navigator));
        EXPECT_TRUE(testing::waitUntil(
            [&] { return home->home().selectedWorkspace().has_value() && !home->home().busy(); }));
    }

    ~AppEditorRig() { EXPECT_TRUE(testing::waitForMediaToolChildren()); }

    EditorScreen* editor() const { return qobject_cast<EditorScreen*>(navigator.top()); }

    // A new empty project of the demo workspace, open in an editor.
    EditorScreen& openNewProject(const QString& name) {
        const QJsonObject created =
            testing::await(createWorkspaceProject(*backend.client, testing::kDemoWorkspace, name));
        home->home().openProject(created);
        EXPECT_TRUE(testing::waitUntil([&] { return editor() && !editor()->session().isBusy(); }));
        return *editor();
    }

    // The video handed over as an external import: a new project with its clip, open in an editor.
    EditorScreen& importVideo(const QString& path) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        EditorScreen* before = editor();
        coordinator.runImportRequestSerially(path, id);
        EXPECT_TRUE(testing::waitUntil(
            [&] {
                QFile result(coordinator.results().resultPath(id));
                return result.exists() && editor() && editor() != before && !editor()->session().isBusy() &&
                       !editor()->controller().isBusy();
            },
            60000));
        return *editor();
    }
};

}  // namespace kavro::test
