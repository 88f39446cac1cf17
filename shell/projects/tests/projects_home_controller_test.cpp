/*
 * Drives the projects home against a running backend and checks what it lists, opens, imports,
 * reports on failure and ignores after disposal. The fixture signs in one client, and makeHome
 * builds homes over that client and a single temporary folder, so a home made later in a test sees
 * what an earlier one recorded on disk. Requests to open a project land in opened, where the tests
 * read them in place of a real editor. The controller answers asynchronously, so a test starts an
 * action, waits until a condition holds, and then checks the state.
 */
#include "shell/projects/projects_home_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "backend/testing/backend_process.h"
#include "document/tests/document_builders.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/testing/backend_client_for_tests.h"
#include "shell/projects/local_project_copy.h"
#include "shell/projects/project_file.h"
#include "shell/projects/project_procedures.h"

namespace kavro {
namespace {

using testing::await;
using testing::kDemoWorkspace;
using testing::waitUntil;

// The revision is kept so that the import test can compare it with the one the cloud reports.
struct OpenRequest {
    QString workspaceId;
    QString projectId;
    qint64 revision = 0;
};

// A signed-in client of a real backend and one home over it; the opening requests are recorded.
class ProjectsHomeTest : public ::testing::Test {
protected:
    // The application object comes first because Qt networking and timers need one. Sign-in has to
    // finish here, since makeHome dereferences currentUserId.
    ProjectsHomeTest() {
        testing::ensureTestApplication<QCoreApplication>();
        client = configureBackendClient(testing::clientConfigFor(backend), sessions);
        await(client->initialize());
        await(client->auth().signInWithPassword(testing::kDemoEmail, testing::kDemoPassword));
    }

    // The home starts nothing by itself, so each test calls loadProjectsHome. The lambda writes
    // into the fixture's opened, which outlives the homes because they are locals of the test
    // bodies.
    std::unique_ptr<ProjectsHomeController> makeHome(std::function<bool()> importsWaiting = {}) {
        auto home = std::make_unique<ProjectsHomeController>(ProjectsHomeSetup{
            client.get(), support.path(), *client->currentUserId(), std::move(importsWaiting)});
        QObject::connect(home.get(), &ProjectsHomeController::openRequested,
                         [this](const QString& workspaceId, const QJsonObject& project) {
                             opened.push_back({workspaceId, project.value("id").toString(),
                                               project.value("revision").toInteger()});
                         });
        return home;
    }
    // Both conditions are needed: busy also ends after a failed load, and only a selected
    // workspace shows that the load got through.
    bool settled(const ProjectsHomeController& home) {
        return waitUntil([&] { return home.selectedWorkspace().has_value() && !home.busy(); });
    }
    // Goes straight through the client, not through a home, so the new project is neither opened
    // nor recorded as recent.
    QString createProject(const QString& name) {
        return await(createWorkspaceProject(*client, kDemoWorkspace, name))["id"].toString();
    }

    // Members are destroyed in reverse order, so the client goes before the session store it was
    // given, and the backend goes last.
    testing::BackendProcess backend;
    MemorySecureStore secure;
    SessionStore sessions{secure};
    std::unique_ptr<BackendClient> client;
    QTemporaryDir support;
    std::vector<OpenRequest> opened;
};

TEST_F(ProjectsHomeTest, ListsTheWorkspaceAndOpensOneProjectAtATimeWhichReopensAtTheNextStart) {
    const QString first = createProject("Premier");
    const QString second = createProject("Second");
    auto home = makeHome();
    // A home is busy from construction, before any load is asked for, so a wait for the end of
    // busy cannot succeed too early.
    EXPECT_TRUE(home->busy());
    home->loadProjectsHome();
    ASSERT_TRUE(settled(*home));
    EXPECT_EQ(*home->selectedWorkspace(), kDemoWorkspace);
    EXPECT_FALSE(home->workspaces().isEmpty());
    ASSERT_EQ(home->projects().size(), 2);
    EXPECT_TRUE(opened.empty()) << "nothing was opened before";

    // Neither project has been opened yet, so the test does not rely on their order and finds the
    // row by its id.
    const QJsonObject secondRow =
        home->projects()[0].value("id") == second ? home->projects()[0] : home->projects()[1];
    home->openProject(secondRow);
    // Whichever project row 0 holds, the count must stay at 1 and the recorded id must stay that
    // of the second project.
    home->openProject(home->projects()[0]);  // while an editor is open, nothing more opens
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].projectId, second);
    EXPECT_EQ(opened[0].workspaceId, kDemoWorkspace);
    EXPECT_TRUE(home->opening());
    ASSERT_TRUE(waitUntil([&] { return home->isRecentProject(second); })) << "written off the UI thread";
    EXPECT_FALSE(home->isRecentProject(first));

    home->editorClosed(kDemoWorkspace);
    EXPECT_FALSE(home->opening());
    ASSERT_TRUE(settled(*home));
    EXPECT_EQ(home->projects().front().value("id").toString(), second) << "the recent project comes first";

    // The next start of the home reopens it, unless imports wait to run.
    opened.clear();
    auto waiting = makeHome([] { return true; });
    waiting->loadProjectsHome();
    ASSERT_TRUE(settled(*waiting));
    EXPECT_TRUE(opened.empty());
    // The start that was held back left the recent entry in place, so this home, made without a
    // callback, still finds the second project to reopen.
    auto next = makeHome();
    next->loadProjectsHome();
    ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened[0].projectId, second);
}

TEST_F(ProjectsHomeTest, AProjectFileBecomesANewProjectWithItsContentInTheCloudAndOnDisk) {
    auto home = makeHome();
    home->loadProjectsHome();
    ASSERT_TRUE(settled(*home));
    const TimelineDocument document = buildTimelineDocument({test::clip("c1", "m1", 0, 3000)});
    const QString file = support.filePath("montage.kavro");
    // The last field maps a media id to its path on this machine. Its key m1 matches the media of
    // the clip above, and the import has to carry it into the local copy.
    writeProjectFile({"Montage importé", document, {{"m1", "/media/m1.mp4"}}}, file);

    home->importProjectFile(file);
    EXPECT_TRUE(home->busy());
    ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
    EXPECT_FALSE(home->busy());
    const QJsonObject cloud = await(callLoadProjectRpc(*client, kDemoWorkspace, opened[0].projectId));
    EXPECT_EQ(cloud["name"].toString(), "Montage importé");
    EXPECT_EQ(opened[0].revision, cloud["revision"].toInteger());
    const LocalCopyIds ids{*client->currentUserId(), kDemoWorkspace, opened[0].projectId};
    // The local copy is waited for separately because it may reach the disk after the open request
    // has been told.
    ASSERT_TRUE(waitUntil([&] { return readLocalProjectCopy(support.path(), ids).has_value(); }));
    const auto local = *readLocalProjectCopy(support.path(), ids);
    // The fallback is true, so a copy without the field fails the check just as a pending one
    // does. The empty fallback for the path below works the same way.
    EXPECT_EQ(local.value("pending", true), false);
    EXPECT_EQ(local["paths"].value("m1", ""), "/media/m1.mp4");
}

TEST_F(ProjectsHomeTest, FailuresShowTheirMessageAndEndTheWait) {
    auto home = makeHome();
    home->loadProjectsHome();
    ASSERT_TRUE(settled(*home));
    // The read may end before its answer is awaited, so the busy state is seen where it is told.
    std::vector<bool> busyWhenTold;
    QObject::connect(home.get(), &ProjectsHomeController::changed,
                     [&] { busyWhenTold.push_back(home->busy()); });

    // The unreadable file is tried while the backend still runs, so this message cannot come from
    // a lost connection.
    home->importProjectFile(support.filePath("absent.kavro"));
    ASSERT_TRUE(waitUntil([&] { return !home->busy(); }));
    EXPECT_EQ(home->errorText(), "Ouverture impossible. Vérifiez le fichier et vos droits sur ce workspace.");
    // Exactly two notices are expected, one when the import starts and one when it ends. A
    // separate notice for the error text would add a third value and fail the comparison.
    EXPECT_EQ(busyWhenTold, (std::vector<bool>{true, false}));

    backend.stop();
    home->createProject("Hors ligne");
    ASSERT_TRUE(waitUntil([&] { return !home->busy(); }, 20000));
    EXPECT_EQ(home->errorText(), "Création impossible.");
    home->loadWorkspaceProjects(kDemoWorkspace);
    ASSERT_TRUE(waitUntil([&] { return !home->busy(); }, 20000));
    EXPECT_EQ(home->errorText(), "Accès aux projets indisponible. Réessayez.");
    // A home that never loaded reports its first load with a different message from the one used
    // when a workspace's projects are read again.
    auto later = makeHome();
    later->loadProjectsHome();
    ASSERT_TRUE(waitUntil([&] { return !later->busy(); }, 20000));
    EXPECT_EQ(later->errorText(), "Impossible de charger vos projets.");
    EXPECT_TRUE(opened.empty());
}

TEST_F(ProjectsHomeTest, ADisposedHomeIgnoresLateAnswersAndTellsNothing) {
    auto home = makeHome();
    QSignalSpy changed(home.get(), &ProjectsHomeController::changed);
    home->loadProjectsHome();
    // Disposal follows the request with no turn of the event loop in between, so the answer can
    // only arrive at a home that is already disposed.
    home->dispose();
    EXPECT_FALSE(home->isLive());
    await(listWorkspaces(*client));  // the home's own request has been answered by now
    // Delivers what is still queued, so that a count of zero does not merely mean that a notice
    // had not arrived yet.
    QCoreApplication::processEvents();
    // The spy was attached before loadProjectsHome, so this also shows that starting the first
    // load tells nothing.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(home->workspaces().isEmpty());
    home->openProject(QJsonObject{{"id", "x"}});
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace kavro
