/*
 * Runs project sessions end to end against a real backend process, with each simulated machine
 * holding its own sign-in, client and support folder. An edit marks the session unsynced and
 * starts its timer; a cloud save writes the local copy, sends the document with the revision it
 * was based on, and then either takes the new revision or reports a conflict or an outage. Loading
 * compares the cloud's revision with any local copy to decide what to show. The tests look at the
 * session, the local file and the backend separately, because the three can disagree.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <QTimer>

#include "backend/backend_store.h"
#include "backend/testing/backend_process.h"
#include "document/tests/document_builders.h"
#include "document/timeline_json_reader.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/testing/backend_client_for_tests.h"
#include "shell/projects/cloud_project_sync.h"
#include "shell/projects/local_project_copy.h"
#include "shell/projects/project_procedures.h"

namespace kavro {
namespace {

using testing::await;
using testing::BackendProcess;
using testing::kDemoEmail;
using testing::kDemoPassword;
using testing::kDemoWorkspace;
using testing::waitUntil;

// Added as a member when the backend starts, so this user can open the demo user's project without
// owning it.
constexpr char kOtherMember[] = "other@kavro.local";
constexpr int kTestSaveDelayMs = 20;

// The session's save timer with a shorter delay, so the tests wait milliseconds, not a second.
class ShortTimer : public OneShotTimer {
public:
    explicit ShortTimer(int delayMs) : delayMs_(delayMs) { timer_.setSingleShot(true); }
    // The delay the session asks for is ignored in favour of delayMs_, which lets a test choose
    // how soon the automatic save comes.
    void start(std::chrono::milliseconds, std::function<void()> callback) override {
        // start may be called again while waiting. Without this, each earlier callback would stay
        // connected and one timeout would run them all.
        QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, std::move(callback));
        timer_.start(delayMs_);
    }
    // The callback stays connected but cannot fire on a stopped timer, and the next start drops
    // it.
    void cancel() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    int delayMs_;
    QTimer timer_;
};

// The session's callbacks as futures.
QFuture<void> cloudSave(ProjectSession& session) {
    // Shared because QPromise can only be moved, while the std::function that carries the callback
    // must be copyable. The captured pointer also keeps the promise alive until the callback has
    // run.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // The callback only says that the save is over. It also comes after a conflict, an outage or a
    // session that may not save, so tests must check the session's state after waiting.
    session.startOrJoinCloudSave([promise] { promise->finish(); });
    return promise->future();
}

QFuture<void> localSave(ProjectSession& session, bool pending) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // The callback's optional text is dropped: the future tells that the write ended, not how.
    session.saveLocalCopy(pending, [promise](const std::optional<QString>&) { promise->finish(); });
    return promise->future();
}

// Versions of a project differ only in this length, so comparing documents shows which edit
// survived.
TimelineDocument documentOfLength(std::int64_t lengthMs) {
    return buildTimelineDocument({test::clip("c1", "m1", 0, lengthMs)});
}

// One machine: its own session store, client and support folder.
struct Machine {
    MemorySecureStore secure;
    // Built from secure, which therefore has to be declared before it.
    std::unique_ptr<SessionStore> sessions = std::make_unique<SessionStore>(secure);
    // Declared after sessions, so it is destroyed before the store it was configured with.
    std::unique_ptr<BackendClient> client;
    QTemporaryDir support;
};

class ProjectSessionTest : public ::testing::Test {
protected:
    ProjectSessionTest() {
        testing::ensureTestApplication<QCoreApplication>();
        // Every test gets a fresh backend of its own, so revisions start anew and a test may stop
        // or pause the process. A page size of one makes any list of several workspaces span
        // pages.
        backend = std::make_unique<BackendProcess>(
            QStringList{"--add-member", kOtherMember, "--workspace-page-size", "1"});
    }

    std::unique_ptr<Machine> machineSignedInAs(const QString& email) {
        auto machine = std::make_unique<Machine>();
        machine->client = configureBackendClient(testing::clientConfigFor(*backend), *machine->sessions);
        // Comes before the sign-in, so that the client has settled any stored session first.
        await(machine->client->initialize());
        // Only the demo user signs in with a password; another address goes through an emailed
        // code, which the backend process hands to the test.
        if (email == kDemoEmail) {
            await(machine->client->auth().signInWithPassword(kDemoEmail, kDemoPassword));
        } else {
            await(machine->client->auth().sendEmailCode(email));
            await(machine->client->auth().verifyEmailCode(email, backend->lastCodeFor(email)));
        }
        return machine;
    }

    QString createProject(Machine& machine, const QString& name) {
        return await(createWorkspaceProject(*machine.client, kDemoWorkspace, name))["id"].toString();
    }

    // A second client of the machine's signed-in session whose requests give up after timeoutMs;
    // restoring the stored session asks the server nothing.
    std::unique_ptr<BackendClient> impatientClient(Machine& machine, int timeoutMs) {
        BackendClientConfig config = testing::clientConfigFor(*backend);
        config.transferTimeoutMs = timeoutMs;
        auto client = configureBackendClient(config, *machine.sessions);
        await(client->initialize());
        return client;
    }

    // The session saves through `saver` (the machine's client when none), loaded by the machine's.
    std::unique_ptr<ProjectSession> open(Machine& machine, const QString& projectId,
                                         int saveDelayMs = kTestSaveDelayMs, BackendClient* saver = nullptr) {
        auto session =
            makeCloudProjectSession(saver ? *saver : *machine.client, machine.support.path(), kDemoWorkspace,
                                    projectId, std::make_unique<ShortTimer>(saveDelayMs));
        // Checked before waiting, as this state exists only until the load ends. These are EXPECT
        // checks because ASSERT needs a function that returns void.
        EXPECT_EQ(session->statusText(), "Chargement…");
        EXPECT_TRUE(session->isBusy());
        await(loadProjectFromCloud(*session, *machine.client, machine.support.path()));
        EXPECT_FALSE(session->isBusy());
        return session;
    }

    // Asks the backend directly, so it can differ from what a session believes its revision to be.
    qint64 cloudRevision(Machine& machine, const QString& projectId) {
        return await(callLoadProjectRpc(*machine.client, kDemoWorkspace, projectId))["revision"].toInteger();
    }

    // Precondition: the machine is signed in, since the user id is dereferenced unchecked.
    LocalCopyIds idsOf(Machine& machine, const QString& projectId) {
        return {*machine.client->currentUserId(), kDemoWorkspace, projectId};
    }

    std::unique_ptr<BackendProcess> backend;
};

TEST_F(ProjectSessionTest, CreateListLoadAndSaveWithRevisions) {
    auto machine = machineSignedInAs(kDemoEmail);
    // The same name twice on purpose: projects are told apart by id, not by name.
    const QString first = createProject(*machine, "Premier");
    const QString second = createProject(*machine, "Premier");
    EXPECT_NE(first, second) << "two creations send two ids";
    const auto listed = await(listWorkspaceProjects(*machine->client, kDemoWorkspace));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0]["revision"].toInteger(), 1);

    auto session = open(*machine, first);
    EXPECT_EQ(session->statusText(), "Projet synchronisé");
    EXPECT_EQ(session->name(), "Premier");
    EXPECT_EQ(session->revision(), 1);
    EXPECT_FALSE(session->isReadOnly());

    const TimelineDocument edited = test::simpleParts().build();
    // The new status is set within the call, before anything has been sent.
    session->commitDocumentChange(edited);
    EXPECT_EQ(session->statusText(), "Modifications à enregistrer");
    EXPECT_TRUE(session->isUnsynced());
    // Two callers while one save runs: one save reaches the backend.
    QFuture<void> saving = cloudSave(*session);
    QFuture<void> joined = cloudSave(*session);
    await(saving);
    await(joined);
    // Creation gives revision 1 and one accepted save gives 2. Had the second caller started a
    // save of its own, this could have reached 3.
    EXPECT_EQ(session->revision(), 2);
    EXPECT_EQ(cloudRevision(*machine, first), 2);
    EXPECT_EQ(session->statusText(), "Projet synchronisé");
    EXPECT_FALSE(session->isUnsynced());
    // Equal counters mean that no edit is newer than the last local write.
    EXPECT_EQ(session->lastSavedCounter(), session->changeCounter());
    const auto local = readLocalProjectCopy(machine->support.path(), idsOf(*machine, first));
    ASSERT_TRUE(local);
    // The accepted save also updates the local copy: it carries the new revision and is no longer
    // pending, so the next load will not offer it as unsaved work.
    EXPECT_EQ(local->at("revision"), 2);
    EXPECT_EQ(local->at("pending"), false);

    // The cloud gives the document back exactly.
    auto reopened = open(*machine, first);
    // The local copy is not pending, so this document comes from the cloud, not from the disk.
    EXPECT_EQ(reopened->document(), edited);
    EXPECT_EQ(reopened->revision(), 2);
}

TEST_F(ProjectSessionTest, WorkspacesComeInPagesInOrder) {
    {
        // Opened straight on the running backend's data folder, and closed at the end of this
        // block before any client asks for the list.
        backend::BackendStore store(backend->dataFolder());
        const QString demoUser = store.userByEmail(kDemoEmail)->id;
        for (const char* id : {"ws-b", "ws-c"}) {
            store.addWorkspace(id, QString("Espace %1").arg(id));
            store.addMember(id, demoUser);
        }
        // Has no member, so it must be missing from the result.
        store.addWorkspace("ws-hidden", "Pas membre");
    }
    auto machine = machineSignedInAs(kDemoEmail);
    const auto workspaces = await(listWorkspaces(*machine->client));
    QStringList ids;
    for (const auto& workspace : workspaces) {
        ids << workspace["workspace_id"].toString();
    }
    // Three workspaces at one per page: the whole list proves that the client goes on past the
    // first page, and its order that pages are appended as they come.
    EXPECT_EQ(ids, (QStringList{"demo", "ws-b", "ws-c"}));
    EXPECT_EQ(workspaces[1]["name"].toString(), "Espace ws-b");
}

TEST_F(ProjectSessionTest, AStaleSaveIsAConflictThatKeepsTheLocalCopyAndBlocksTheSession) {
    auto laptop = machineSignedInAs(kDemoEmail);
    // The same user on a second machine. Ownership therefore does not matter here, and only the
    // revisions can clash.
    auto desktop = machineSignedInAs(kDemoEmail);
    const QString project = createProject(*laptop, "Partagé");
    auto onLaptop = open(*laptop, project);
    // Both sessions now hold revision 1, so whichever saves second is stale.
    auto onDesktop = open(*desktop, project);

    onLaptop->commitDocumentChange(documentOfLength(1000));
    await(cloudSave(*onLaptop));
    ASSERT_EQ(onLaptop->revision(), 2);

    const TimelineDocument desktopEdit = documentOfLength(2000);
    onDesktop->commitDocumentChange(desktopEdit);
    // Sent on revision 1 while the cloud is already at 2, so it is turned down. The wait still
    // ends normally, because a conflict is a state of the session and not a failed future.
    await(cloudSave(*onDesktop));
    EXPECT_TRUE(onDesktop->hasConflict());
    EXPECT_EQ(onDesktop->statusText(), "Conflit de versions : votre copie locale est conservée.");
    // Keeping 1 matters: taking over the cloud's 2 would let a later save overwrite the laptop's
    // edit.
    EXPECT_EQ(onDesktop->revision(), 1);
    const auto kept = readLocalProjectCopy(desktop->support.path(), idsOf(*desktop, project));
    ASSERT_TRUE(kept);
    // Pending together with the old revision is what lets a later load recognise the conflict
    // again.
    EXPECT_EQ(kept->at("pending"), true);
    EXPECT_EQ(kept->at("revision"), 1);
    EXPECT_EQ(parseProjectTimeline(kept->at("timeline")), desktopEdit);

    const auto counter = onDesktop->changeCounter();
    onDesktop->commitDocumentChange(documentOfLength(3000));
    EXPECT_EQ(onDesktop->changeCounter(), counter) << "editing is blocked";
    await(cloudSave(*onDesktop));
    // Waits for both the timer and the request, so that a save still on its way would show in the
    // revision checked next.
    ASSERT_TRUE(
        waitUntil([&] { return !onDesktop->isSaveTimerActive() && !onDesktop->isCloudSaveInFlight(); }));
    EXPECT_EQ(cloudRevision(*desktop, project), 2) << "nothing more is sent";

    // Opening it again on that machine finds the conflicting copy...
    auto again = open(*desktop, project);
    // The copy is pending on revision 1 and the cloud is at 2, so the conflict is found from the
    // file alone, without the earlier session.
    EXPECT_TRUE(again->hasConflict());
    EXPECT_EQ(again->statusText(), "Conflit : copie locale conservée. Rechargez pour comparer.");
    EXPECT_EQ(again->document(), desktopEdit);
    // ...until the user keeps the cloud's version: the copy moves to ".previous".
    await(keepCloudVersion(*again, *desktop->client));
    const QString file = localProjectFile(desktop->support.path(), idsOf(*desktop, project));
    // The rejected edit is moved, not deleted, so it can still be recovered from the disk.
    QFile previous(file + ".previous");
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_TRUE(previous.readAll().contains("\"pending\":true"));
    auto resolved = open(*desktop, project);
    EXPECT_FALSE(resolved->hasConflict());
    EXPECT_EQ(resolved->statusText(), "Projet synchronisé");
    // With no pending main copy left, the load shows the laptop's version.
    EXPECT_EQ(resolved->document(), documentOfLength(1000));
}

TEST_F(ProjectSessionTest, TwoSavesOnOneRevisionAtOnceLetExactlyOneThrough) {
    auto laptop = machineSignedInAs(kDemoEmail);
    auto desktop = machineSignedInAs(kDemoEmail);
    const QString project = createProject(*laptop, "Course");
    auto onLaptop = open(*laptop, project);
    auto onDesktop = open(*desktop, project);
    onLaptop->commitDocumentChange(documentOfLength(1000));
    onDesktop->commitDocumentChange(documentOfLength(2000));
    // Both saves are started before either is awaited, so the requests can overlap, and both are
    // based on revision 1.
    QFuture<void> first = cloudSave(*onLaptop);
    QFuture<void> second = cloudSave(*onDesktop);
    await(first);
    await(second);
    // Unequal booleans mean exactly one conflict; two winners or two losers would both fail here.
    // Which machine wins is left open, as it depends on timing.
    EXPECT_NE(onLaptop->hasConflict(), onDesktop->hasConflict()) << "one wins, the other is told";
    EXPECT_EQ(cloudRevision(*laptop, project), 2);
    ProjectSession& winner = onLaptop->hasConflict() ? *onDesktop : *onLaptop;
    EXPECT_EQ(winner.revision(), 2);
    // A new machine has no local copy, so it shows what the cloud really kept.
    auto elsewhere = machineSignedInAs(kDemoEmail);
    EXPECT_EQ(open(*elsewhere, project)->document(), winner.document());
}

TEST_F(ProjectSessionTest, LoadReconcilesTheLocalCopy) {
    auto machine = machineSignedInAs(kDemoEmail);
    // What a newly created project holds: an empty timeline at revision 1.
    const TimelineDocument cloud = buildTimelineDocument({});
    const TimelineDocument local = documentOfLength(4000);
    // A copy counts only when it is pending, and then its revision decides: 1 matches the new
    // project and is restored as unsynced work, while 0 does not match and becomes a conflict.
    // Both show the local document, but the session's revision is the cloud's 1.
    const struct {
        const char* state;
        std::optional<std::int64_t> localRevision;  // none: no local copy
        bool pending;
        const char* status;
        bool unsynced, conflict, readOnly;
        std::int64_t revision;
        bool showsLocal;
    } cases[] = {
        {"no local copy", std::nullopt, false, "Projet synchronisé", false, false, false, 1, false},
        {"accepted copy", 1, false, "Projet synchronisé", false, false, false, 1, false},
        {"pending copy of the same revision", 1, true,
         "Copie locale récupérée — enregistrer pour synchroniser.", true, false, false, 1, true},
        {"pending copy of another revision", 0, true,
         "Conflit : copie locale conservée. Rechargez pour comparer.", true, true, false, 1, true},
    };
    for (const auto& c : cases) {
        // A new project for each case, so that one case's local file cannot reach the next.
        const QString project = createProject(*machine, c.state);
        if (c.localRevision) {
            writeLocalProjectCopy(machine->support.path(), idsOf(*machine, project), *c.localRevision, local,
                                  {{"m1", "/media/m1.mp4"}}, c.pending);
        }
        auto session = open(*machine, project);
        EXPECT_EQ(session->statusText(), c.status) << c.state;
        EXPECT_EQ(session->isUnsynced(), c.unsynced) << c.state;
        EXPECT_EQ(session->hasConflict(), c.conflict) << c.state;
        EXPECT_EQ(session->isReadOnly(), c.readOnly) << c.state;
        EXPECT_EQ(session->revision(), c.revision) << c.state;
        EXPECT_EQ(session->document(), c.showsLocal ? local : cloud) << c.state;
        // The media paths are taken from the local copy even when its document is not, since they
        // say where files lie on this machine.
        EXPECT_EQ(session->mediaPaths().count("m1"), c.localRevision ? 1u : 0u)
            << "paths merged: " << c.state;
        // Showing a recovered copy is not an edit, so it adds neither a count nor an undo step.
        EXPECT_EQ(session->changeCounter(), 0) << c.state;
        EXPECT_TRUE(session->undoStack().empty()) << c.state;
        if (c.unsynced) {
            // Equal to the change counter: what is shown is already on the disk, and only the
            // cloud lacks it.
            EXPECT_EQ(session->lastSavedCounter(), 0) << c.state;
        }
    }

    // A restored copy is saved by the next cloud save.
    const QString restoredProject = createProject(*machine, "restauré");
    writeLocalProjectCopy(machine->support.path(), idsOf(*machine, restoredProject), 1, local, {}, true);
    auto restored = open(*machine, restoredProject);
    // No edit comes before this. Being unsynced is enough for the save to be sent, and the
    // revision goes from 1 to 2.
    await(cloudSave(*restored));
    EXPECT_EQ(restored->revision(), 2);
    EXPECT_EQ(restored->statusText(), "Projet synchronisé");
}

TEST_F(ProjectSessionTest, AnotherUsersProjectIsShownReadOnlyFromTheCloud) {
    auto owner = machineSignedInAs(kDemoEmail);
    auto colleague = machineSignedInAs(kOtherMember);
    const QString project = createProject(*owner, "À moi");
    // Pending on revision 0 against the cloud's 1 would be a conflict for the owner. Here it must
    // be passed over, because a read-only session has nothing to save.
    writeLocalProjectCopy(colleague->support.path(), idsOf(*colleague, project), 0, documentOfLength(5000),
                          {}, true);
    auto session = open(*colleague, project);
    EXPECT_TRUE(session->isReadOnly());
    EXPECT_FALSE(session->hasConflict());
    EXPECT_FALSE(session->isUnsynced());
    EXPECT_EQ(session->document(), buildTimelineDocument({}));
    EXPECT_EQ(session->statusText(), "Projet synchronisé");
}

TEST_F(ProjectSessionTest, AFailedLoadIsReadOnlyAndNeverSaves) {
    auto machine = machineSignedInAs(kDemoEmail);
    const QString unreadable = createProject(*machine, "illisible");
    const QString file = localProjectFile(machine->support.path(), idsOf(*machine, unreadable));
    QFile list(file);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Valid JSON but not an object, so the read throws instead of finding no copy, and the load
    // has to fail although the cloud's project is fine.
    list.write("[]");
    list.close();
    // A timeline the cloud holds but this version cannot read.
    const QString unsupported = createProject(*machine, "trop récent");
    // Stored directly, with a timeline version the reader refuses. It moves this project to
    // revision 2, which is why the last check expects 2 where the other expects 1.
    ASSERT_TRUE(backend::BackendStore(backend->dataFolder())
                    .saveProject(kDemoWorkspace, unsupported, 1, R"({"version":99})", 0));
    // Three different causes, one outcome: a project the cloud does not know, a local file that
    // cannot be used, and a timeline that cannot be read.
    for (const QString& project : {QString("no-such-project"), unreadable, unsupported}) {
        auto session = open(*machine, project);
        EXPECT_EQ(session->statusText(), "Chargement impossible. Fermez et réessayez.");
        EXPECT_TRUE(session->isReadOnly());
        // No revision was taken from the cloud, so there is none that a save could be based on.
        EXPECT_EQ(session->revision(), 0);
        session->commitDocumentChange(documentOfLength(1000));
        // The edit is dropped, not queued; otherwise a session that never saw the project could
        // replace it with its own content.
        EXPECT_EQ(session->changeCounter(), 0);
        // Ends although nothing is sent, so code that waits for the save before closing does not
        // hang on a failed load.
        await(cloudSave(*session));
        EXPECT_FALSE(session->isCloudSaveInFlight());
    }
    EXPECT_EQ(cloudRevision(*machine, unreadable), 1);
    EXPECT_EQ(cloudRevision(*machine, unsupported), 2);
}

TEST_F(ProjectSessionTest, AnEditDuringTheSaveIsSavedASecondLater) {
    auto machine = machineSignedInAs(kDemoEmail);
    const QString project = createProject(*machine, "Rafale");
    // Long enough that the follow-up save cannot start before the first one is looked at.
    auto session = open(*machine, project, 500);
    session->commitDocumentChange(documentOfLength(1000));
    QFuture<void> saving = cloudSave(*session);
    // Comes after the request was started, so the running save carries the 1000 ms document and
    // this edit is left for the next one.
    session->commitDocumentChange(documentOfLength(2000));
    await(saving);
    EXPECT_EQ(session->revision(), 2);
    // The save succeeded, yet the session stays unsynced, because the document has moved on since
    // it was sent.
    EXPECT_TRUE(session->isUnsynced());
    EXPECT_EQ(session->statusText(), "Nouvelle modification en attente");
    EXPECT_TRUE(session->isSaveTimerActive());
    // The follow-up save needs no call from the test: the timer starts it, and the revision goes
    // from 2 to 3.
    ASSERT_TRUE(waitUntil([&] { return session->revision() == 3 && !session->isCloudSaveInFlight(); }));
    EXPECT_EQ(session->statusText(), "Projet synchronisé");
    auto reopened = open(*machine, project);
    EXPECT_EQ(reopened->document(), documentOfLength(2000));
}

TEST_F(ProjectSessionTest, ACommitDuringALocalWriteKeepsTheCountersApart) {
    auto machine = machineSignedInAs(kDemoEmail);
    auto session = open(*machine, createProject(*machine, "Compteurs"));
    session->commitDocumentChange(documentOfLength(1000));
    // The write belongs to the state after the first edit, whatever is committed while it runs.
    QFuture<void> writing = localSave(*session, true);
    session->commitDocumentChange(documentOfLength(2000));
    await(writing);
    // The saved counter must be the one noted when the write began. Reading it at the end would
    // mark the second edit as stored while the disk holds the first.
    EXPECT_EQ(session->lastSavedCounter(), session->changeCounter() - 1);
    // Stops the timer started by the edits, so no save begins while the test is being torn down.
    session->dispose();
}

TEST_F(ProjectSessionTest, WithTheCloudDownTheLocalCopyIsKeptPending) {
    auto machine = machineSignedInAs(kDemoEmail);
    const QString project = createProject(*machine, "Hors ligne");
    auto session = open(*machine, project);
    // Stopped only after the load, so the session is in order and just the save meets the outage.
    backend->stop();
    const TimelineDocument edit = documentOfLength(1500);
    session->commitDocumentChange(edit);
    // The edit's own timer tries once; a failure without a newer edit is not retried.
    ASSERT_TRUE(waitUntil([&] {
        // Idle alone could also be a moment between two steps, so the status must have left its
        // value for a fresh edit as well.
        return !session->isSaveTimerActive() && !session->isCloudSaveInFlight() &&
               session->statusText() != "Modifications à enregistrer";
    }));
    EXPECT_EQ(session->statusText(), "Cloud indisponible — copie locale conservée si enregistrée.");
    EXPECT_FALSE(session->hasConflict());
    EXPECT_TRUE(session->isUnsynced());
    // Here false is the success: for 200 ms, ten times the test's save delay, neither a timer nor
    // a request appears.
    EXPECT_FALSE(
        waitUntil([&] { return session->isSaveTimerActive() || session->isCloudSaveInFlight(); }, 200));
    const auto local = readLocalProjectCopy(machine->support.path(), idsOf(*machine, project));
    ASSERT_TRUE(local);
    // Still pending on the same revision, so the next load can restore it once the cloud answers.
    EXPECT_EQ(local->at("pending"), true);
    EXPECT_EQ(parseProjectTimeline(local->at("timeline")), edit);
}

TEST_F(ProjectSessionTest, AHungBackendEndsTheSaveAtTheTransferTimeoutWithTheLocalCopyKept) {
    // The set-up goes through the machine's patient client; only the save has the short time-out,
    // so however slow the set-up is on a loaded machine, no request of it can run out.
    auto machine = machineSignedInAs(kDemoEmail);
    const QString project = createProject(*machine, "Suspendu");
    // Declared before the session that saves through it, so it is destroyed after that session.
    const auto saver = impatientClient(*machine, 2000);
    auto session = open(*machine, project, kTestSaveDelayMs, saver.get());
    // A paused process keeps the request open instead of refusing it, so only the client's 2000 ms
    // limit can end the save.
    backend->pause();
    const TimelineDocument edit = documentOfLength(2500);
    session->commitDocumentChange(edit);
    // Leaving the editor waits on this save: it must end although the server never answers (a
    // bound thirty times the time-out, for a failure only).
    await(cloudSave(*session), 60000);
    EXPECT_FALSE(session->isCloudSaveInFlight());
    EXPECT_EQ(session->statusText(), "Cloud indisponible — copie locale conservée si enregistrée.");
    EXPECT_TRUE(session->isUnsynced());
    // The local write does not depend on the request that ran out, so the edit counts as stored
    // although the cloud never took it.
    EXPECT_EQ(session->lastSavedCounter(), session->changeCounter()) << "the latest edit is on disk";
    const auto local = readLocalProjectCopy(machine->support.path(), idsOf(*machine, project));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->at("pending"), true);
    EXPECT_EQ(parseProjectTimeline(local->at("timeline")), edit);
    backend->resume();
}

TEST_F(ProjectSessionTest, DisposeSilencesTheSession) {
    auto machine = machineSignedInAs(kDemoEmail);
    auto session = open(*machine, createProject(*machine, "Fin"));
    int notifications = 0;
    // Counts what a listener would see; the first edit proves that the connection works before
    // silence is tested.
    QObject::connect(session.get(), &ProjectSession::documentChanged, [&] { ++notifications; });
    session->commitDocumentChange(documentOfLength(1000));
    EXPECT_EQ(notifications, 1);
    session->dispose();
    EXPECT_FALSE(session->isSaveTimerActive());
    // Called directly, because the stopped timer alone would not prove that a later notification
    // is held back.
    session->notifySessionListeners();
    EXPECT_EQ(notifications, 1);
}

TEST(ProjectSessionConstruction, NeedsASignedInUser) {
    testing::ensureTestApplication<QCoreApplication>();
    BackendClientConfig config;
    // No server is needed: the refusal has to come before any request is made.
    config.baseAddress = QUrl("http://127.0.0.1:1");
    config.publicKey = "k";
    MemorySecureStore secure;
    SessionStore sessions(secure);
    // Neither initialised nor signed in, so it has no user id, and without one a local copy has no
    // place in the support folder.
    BackendClient client(config, sessions);
    EXPECT_THROW(makeCloudProjectSession(client, "/tmp", "w", "p"), std::invalid_argument);
}

}  // namespace
}  // namespace kavro
