/*
 * Checks a project session from its loading state through edits, undo, saving and disposal, with
 * the timer, the disk and the cloud all driven by hand. A commit arms the manual timer; when its
 * delay has passed, the session queues a pending local copy, sends the document once that write is
 * finished, and writes a last copy after the answer. Tests therefore alternate finishNext() on the
 * writer with answerAll() on the cloud, and the state between two steps can be asserted. Sessions
 * made by makeLoadedSession() start at revision 7, which is the base revision the expectations
 * refer to.
 */
#include "workspace/session/project_session.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "document/tests/document_builders.h"
#include "workspace/session/tests/session_fakes.h"

namespace kavro {
namespace {

using namespace std::chrono_literals;

// Equal counts build equal documents and different counts unequal ones, which lets tests compare a
// session's document with a fresh call. documentWith(2) holds c0 placed with 0 and c1 with 1000,
// both on the asset m1.
TimelineDocument documentWith(int clips) {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 100000)};
    for (int i = 0; i < clips; ++i)
        parts.clips.push_back(test::clip("c" + std::to_string(i), "m1", i * 1000LL, 1000));
    return parts.build();
}

class ProjectSessionTest : public ::testing::Test {
protected:
    // The rig must stay declared before the session: it builds the session, and as members are
    // destroyed in reverse order, a last local copy queued by the dying session still finds the
    // writer, which the rig's destructor then drains. The rig's timer pointer refers to an object
    // the session owns, so it must not be used once the session is reset.
    test::SessionRig rig;
    std::unique_ptr<ProjectSession> session = rig.makeLoadedSession(documentWith(0));
};

TEST(ProjectSessionConstruction, StartsLoadingAndNeedsASignedInUser) {
    test::SessionRig rig;
    const auto session = rig.makeSession();
    EXPECT_EQ(session->statusText(), QStringLiteral("Chargement…"));
    EXPECT_TRUE(session->isBusy());
    EXPECT_TRUE(session->isReadOnly());
    EXPECT_FALSE(session->isUnsynced() || session->hasConflict());
    EXPECT_EQ(session->revision(), 0);
    EXPECT_EQ(session->changeCounter(), 0);
    // -1 lies below the first change counter, 0, so "no copy saved yet" stays distinct from "saved
    // with no edits made".
    EXPECT_EQ(session->lastSavedCounter(), -1);
    EXPECT_TRUE(session->document().clips().empty());
    EXPECT_EQ(session->document().tracks().size(), 4u);
    EXPECT_EQ(session->userId(), QStringLiteral("u1"));
    EXPECT_THROW(
        ProjectSession(ProjectSessionSetup{"w1", "p1", std::nullopt, rig.writer, rig.cloud, nullptr}),
        std::invalid_argument);
}

TEST_F(ProjectSessionTest, ALoadIsToldAsADocumentChangeAndAStatusChangeIsNot) {
    // The spies are attached after the fixture has finished its own load, so that load's signal is
    // not in the counts.
    QSignalSpy documentChanged(session.get(), &ProjectSession::documentChanged);
    QSignalSpy changed(session.get(), &ProjectSession::changed);
    session->loadDocument(documentWith(2));
    session->notifySessionListeners();
    EXPECT_EQ(documentChanged.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    // The setter emits nothing by itself; the notification that follows tells it, as changed()
    // this time because the earlier one already used up the document change.
    session->setBusy(true);
    session->notifySessionListeners();
    EXPECT_EQ(documentChanged.count(), 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ProjectSessionTest, CommitRecordsHistoryCountsAndNotifiesADocumentChange) {
    QSignalSpy documentChanged(session.get(), &ProjectSession::documentChanged);
    QSignalSpy changed(session.get(), &ProjectSession::changed);
    const TimelineDocument before = session->document();
    const TimelineDocument after = documentWith(1);
    EXPECT_TRUE(session->commitDocumentChange(after));
    EXPECT_EQ(session->document(), after);
    ASSERT_EQ(session->undoStack().size(), 1u);
    EXPECT_EQ(session->undoStack()[0], before);
    EXPECT_EQ(session->changeCounter(), 1);
    EXPECT_TRUE(session->isUnsynced());
    EXPECT_EQ(session->statusText(), QStringLiteral("Modifications à enregistrer"));
    EXPECT_EQ(documentChanged.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(session->isSaveTimerActive());
}

TEST_F(ProjectSessionTest, UndoAndRedoRestoreExactDocumentsAndCountAsChanges) {
    const TimelineDocument first = session->document();
    const TimelineDocument second = documentWith(1);
    const TimelineDocument third = documentWith(2);
    session->commitDocumentChange(second);
    session->undoEdit();
    EXPECT_EQ(session->document(), first);
    EXPECT_EQ(session->redoStack().size(), 1u);
    // The commit brought the counter to 1 and the undo to 2. Stepping through history has to count
    // as a change, or the restored document would not be seen as newer than the saved one.
    EXPECT_EQ(session->changeCounter(), 2);
    EXPECT_EQ(session->statusText(), QStringLiteral("Modifications à enregistrer"));
    session->redoEdit();
    EXPECT_EQ(session->document(), second);
    EXPECT_EQ(session->undoStack().size(), 1u);
    // After this undo the second document waits on the redo list. Committing the third must empty
    // that list, since redoing would otherwise jump to a document that does not follow from the
    // current one.
    session->undoEdit();
    session->commitDocumentChange(third);
    EXPECT_TRUE(session->redoStack().empty());
    EXPECT_EQ(session->undoStack().back(), first);
}

TEST_F(ProjectSessionTest, UndoWithAnEmptyListChangesNothing) {
    session->undoEdit();
    session->redoEdit();
    EXPECT_EQ(session->changeCounter(), 0);
    EXPECT_FALSE(session->isSaveTimerActive());
    EXPECT_EQ(session->statusText(), QStringLiteral("Projet synchronisé"));
}

TEST_F(ProjectSessionTest, ABlockedSessionDropsCommitsUndoAndRedo) {
    // One commit and one undo leave the counter at 2 and one document to redo, so redoEdit() would
    // visibly change the session if the block did not hold. The conflict flag has no setter and is
    // covered by the refused commit in the load table below.
    session->commitDocumentChange(documentWith(1));
    session->undoEdit();
    const std::function<void(ProjectSession&, bool)> blocks[] = {
        [](ProjectSession& s, bool on) { s.setBusy(on); },
        [](ProjectSession& s, bool on) { s.setReadOnly(on); },
    };
    for (const auto& block : blocks) {
        block(*session, true);
        const TimelineDocument current = session->document();
        QSignalSpy changed(session.get(), &ProjectSession::documentChanged);
        EXPECT_FALSE(session->commitDocumentChange(documentWith(3)));
        session->redoEdit();
        session->undoEdit();
        EXPECT_EQ(session->document(), current);
        EXPECT_EQ(session->changeCounter(), 2);
        EXPECT_EQ(session->redoStack().size(), 1u);
        EXPECT_EQ(changed.count(), 0);
        // Lifting the block lets the next round test its own flag alone.
        block(*session, false);
    }
}

TEST(ProjectSessionLoad, APendingCopyIsRestoredAndOnAnotherRevisionBlocksTheSession) {
    const struct {
        const char* state;
        std::optional<qint64> copyRevision;
        const char* status;
        bool unsynced, conflict;
    } cases[] = {
        {"no pending copy", std::nullopt, "Projet synchronisé", false, false},
        {"same revision", 7, "Copie locale récupérée — enregistrer pour synchroniser.", true, false},
        {"another revision", 6, "Conflit : copie locale conservée. Rechargez pour comparer.", true, true},
    };
    for (const auto& c : cases) {
        test::SessionRig rig;
        std::optional<PendingLocalCopy> copy;
        // The rig loads revision 7, so a copy based on 7 is merely unsynchronised while one based
        // on 6 is a conflict. In both cases the copy's document replaces the loaded one.
        if (c.copyRevision) copy = PendingLocalCopy{documentWith(2), *c.copyRevision};
        const auto session = rig.makeLoadedSession(documentWith(1), copy);
        EXPECT_EQ(session->statusText(), c.status) << c.state;
        EXPECT_EQ(session->isUnsynced(), c.unsynced) << c.state;
        EXPECT_EQ(session->hasConflict(), c.conflict) << c.state;
        EXPECT_EQ(session->document(), c.copyRevision ? documentWith(2) : documentWith(1)) << c.state;
        // A restored copy is already on disk, so it counts as saved at change counter 0; without
        // one the counter stays at -1.
        EXPECT_EQ(session->lastSavedCounter(), c.copyRevision ? 0 : -1) << c.state;
        // This comes last because an accepted commit changes the document, status and flags
        // checked above.
        EXPECT_EQ(session->commitDocumentChange(documentWith(3)), !c.conflict) << c.state;
    }
}

TEST(ProjectSessionLoad, AFailedLoadLeavesItReadOnlyAndNeverSends) {
    test::SessionRig rig;
    const auto session = rig.makeSession();
    QSignalSpy changed(session.get(), &ProjectSession::changed);
    session->failLoad();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(session->isBusy());
    EXPECT_TRUE(session->isReadOnly());
    EXPECT_EQ(session->revision(), 0);
    EXPECT_EQ(session->statusText(), "Chargement impossible. Fermez et réessayez.");
    bool done = false;
    // With nothing that may be saved, the callback still has to run, and at once, or a caller
    // waiting for the save to end would hang.
    session->startOrJoinCloudSave([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(rig.cloud->calls, 0);
}

TEST_F(ProjectSessionTest, ThreeQuickCommitsGiveOneCloudSaveASecondAfterTheLast) {
    for (int i = 1; i <= 3; ++i) {
        session->commitDocumentChange(documentWith(i));
        rig.timer->advance(300ms);
    }
    // The commits fall at 0, 300 and 600 ms, and the clock now stands at 900. The last commit
    // moved the deadline to 1600, so 699 ms more leaves 1 ms to go; a timer that was not restarted
    // would have fired at 1000.
    rig.timer->advance(699ms);
    EXPECT_FALSE(session->isCloudSaveInFlight());
    rig.timer->advance(1ms);
    EXPECT_TRUE(session->isCloudSaveInFlight());
    rig.writer->finishNext();  // the pending local copy goes first
    EXPECT_EQ(rig.cloud->calls, 1);
    EXPECT_EQ(rig.cloud->requests[0].document, documentWith(3));
    EXPECT_EQ(rig.cloud->requests[0].baseRevision, 7);
    // The cloud has not answered yet, and the timer fires once per start, so more time alone must
    // not send a second save.
    rig.timer->advance(5000ms);
    EXPECT_EQ(rig.cloud->calls, 1);
}

TEST_F(ProjectSessionTest, ACloudSaveIsJoinedWhileItRuns) {
    int done = 0;
    session->commitDocumentChange(documentWith(1));
    session->startOrJoinCloudSave([&] { ++done; });
    session->startOrJoinCloudSave([&] { ++done; });
    rig.settleSaves({CloudSaveOutcome::accepted, 8});
    EXPECT_EQ(rig.cloud->calls, 1);
    EXPECT_EQ(done, 2);
    // The first save is over, so this one starts a new run instead of joining, and it must be
    // based on revision 8 from the first answer rather than on the loaded 7.
    session->commitDocumentChange(documentWith(2));
    session->startOrJoinCloudSave();
    rig.writer->finishNext();
    EXPECT_EQ(rig.cloud->calls, 2);
    EXPECT_EQ(rig.cloud->requests[1].baseRevision, 8);
}

TEST_F(ProjectSessionTest, NothingToSaveSendsNothing) {
    bool done = false;
    session->startOrJoinCloudSave([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(rig.cloud->calls, 0);
    EXPECT_TRUE(rig.writer->requests.empty());
}

// The saver only answers; what the session then shows and writes is its own doing.
TEST_F(ProjectSessionTest, TheSaveAnswerSetsTheSessionsOwnStateAndItsSignal) {
    const struct {
        const char* state;
        CloudSaveAnswer answer;
        bool editDuringSave;
        qint64 revision;
        bool unsynced, conflict;
        const char* status;
        bool lastCopyPending;
    } cases[] = {
        {"accepted", {CloudSaveOutcome::accepted, 8}, false, 8, false, false, "Projet synchronisé", false},
        {"accepted, edited meanwhile",
         {CloudSaveOutcome::accepted, 8},
         true,
         8,
         true,
         false,
         "Nouvelle modification en attente",
         true},
        {"version conflict",
         {CloudSaveOutcome::versionConflict, 0},
         false,
         7,
         true,
         true,
         "Conflit de versions : votre copie locale est conservée.",
         true},
        {"cloud down",
         {CloudSaveOutcome::failed, 0},
         false,
         7,
         true,
         false,
         "Cloud indisponible — copie locale conservée si enregistrée.",
         true},
    };
    for (const auto& c : cases) {
        test::SessionRig rig;
        const auto session = rig.makeLoadedSession(documentWith(0));
        session->commitDocumentChange(documentWith(1));
        rig.timer->advance(ProjectSession::kSaveDelay);
        bool done = false;
        session->startOrJoinCloudSave([&] { done = true; });  // joins the timer's save
        rig.writer->finishNext();
        ASSERT_EQ(rig.cloud->open.size(), 1u) << c.state;
        // This edit is the second timer start after the first commit's; the end of the save makes
        // the third. The answer then covers an older document than the current one, so the session
        // must stay unsynchronised.
        if (c.editDuringSave) session->commitDocumentChange(documentWith(2));
        QSignalSpy changed(session.get(), &ProjectSession::changed);
        rig.cloud->answerAll(c.answer);
        EXPECT_FALSE(done) << "the local copy is written before the save ends: " << c.state;
        EXPECT_EQ(changed.count(), 0) << c.state;
        rig.writer->finishNext();
        EXPECT_TRUE(done) << c.state;
        EXPECT_EQ(changed.count(), 1) << c.state;
        EXPECT_FALSE(session->isCloudSaveInFlight()) << c.state;
        EXPECT_EQ(session->revision(), c.revision) << c.state;
        EXPECT_EQ(session->isUnsynced(), c.unsynced) << c.state;
        EXPECT_EQ(session->hasConflict(), c.conflict) << c.state;
        EXPECT_EQ(session->statusText(), c.status) << c.state;
        EXPECT_EQ(rig.writer->requests.back().pending, c.lastCopyPending) << c.state;
        EXPECT_EQ(rig.writer->requests.back().document, session->document()) << c.state;
        // Only an edit made during the save asks for another one, a delay after the save ended.
        EXPECT_EQ(rig.timer->starts, c.editDuringSave ? 3 : 1) << c.state;
        EXPECT_EQ(rig.cloud->calls, 1) << c.state;
    }
}

TEST_F(ProjectSessionTest, AFailedPendingWriteSendsNothingAndKeepsTheEditsUnsynced) {
    session->commitDocumentChange(documentWith(1));
    session->startOrJoinCloudSave();
    rig.writer->finishNext(QStringLiteral("disque plein"));
    // The second write is the copy the session tries again when it records the failed save. The
    // run ends only after that attempt, even though it fails too.
    rig.writer->finishNext(QStringLiteral("disque plein"));
    EXPECT_EQ(rig.cloud->calls, 0);
    EXPECT_FALSE(session->isCloudSaveInFlight());
    EXPECT_TRUE(session->isUnsynced());
    EXPECT_EQ(session->lastSavedCounter(), -1);
    EXPECT_EQ(session->statusText(), "Cloud indisponible — copie locale conservée si enregistrée.");
}

TEST_F(ProjectSessionTest, ASessionGoneBeforeTheAnswerIsLeftAlone) {
    session->commitDocumentChange(documentWith(1));
    bool done = false;
    session->startOrJoinCloudSave([&] { done = true; });
    rig.writer->finishNext();
    session.reset();
    // The saver still holds the callback of a destroyed session. Answering must neither touch that
    // session nor run its waiters.
    rig.cloud->answerAll({CloudSaveOutcome::accepted, 8});
    EXPECT_FALSE(done);
}

TEST_F(ProjectSessionTest, ACommitDuringALocalWriteKeepsTheCountersApart) {
    session->commitDocumentChange(documentWith(1));
    session->saveLocalCopy(true);
    session->commitDocumentChange(documentWith(2));
    rig.writer->finishNext();
    // The counter is the one read when the write was queued, 1, not the 2 reached by the time it
    // finished; otherwise the second commit would pass for saved.
    EXPECT_EQ(session->lastSavedCounter(), 1);
    EXPECT_EQ(session->changeCounter(), 2);
    ASSERT_EQ(rig.writer->requests.size(), 1u);
    EXPECT_EQ(rig.writer->requests[0].document, documentWith(1));
    EXPECT_EQ(rig.writer->requests[0].revision, 7);
    EXPECT_TRUE(rig.writer->requests[0].pending);
}

TEST_F(ProjectSessionTest, AFailedLocalWriteLeavesTheSavedCounter) {
    session->commitDocumentChange(documentWith(1));
    std::optional<QString> failure;
    session->saveLocalCopy(true, [&](const std::optional<QString>& f) { failure = f; });
    rig.writer->finishNext(QStringLiteral("refusé"));
    EXPECT_EQ(failure, QStringLiteral("refusé"));
    EXPECT_EQ(session->lastSavedCounter(), -1);
}

TEST_F(ProjectSessionTest, DisposalSilencesTheSessionAndStopsTheTimer) {
    session->commitDocumentChange(documentWith(1));
    // Writing the copy before disposal leaves no newer edit, so the single request expected at the
    // end is this one.
    session->saveLocalCopy(true);
    rig.writer->finishNext();
    QSignalSpy changed(session.get(), &ProjectSession::changed);
    QSignalSpy documentChanged(session.get(), &ProjectSession::documentChanged);
    session->dispose();
    EXPECT_FALSE(session->isSaveTimerActive());
    session->loadDocument(documentWith(3));
    session->notifySessionListeners();
    EXPECT_EQ(changed.count() + documentChanged.count(), 0);
    EXPECT_EQ(rig.writer->requests.size(), 1u);  // nothing newer to write
}

TEST_F(ProjectSessionTest, DisposalInsideTheSaveDelayWritesTheNewerEditsLocally) {
    session->commitDocumentChange(documentWith(2));
    session.reset();  // a forced sign-out closes the editor before the timer ran
    ASSERT_EQ(rig.writer->requests.size(), 1u);
    EXPECT_EQ(rig.writer->requests[0].document, documentWith(2));
    EXPECT_TRUE(rig.writer->requests[0].pending);
    // The write finishes after its session is gone, and must not lead on to a cloud save.
    rig.writer->finishNext();
    EXPECT_EQ(rig.cloud->calls, 0);
}

TEST(ProjectSessionDisposal, NoEditsMeansNoWrite) {
    test::SessionRig rig;
    // The temporary session is disposed and then destroyed within this statement; a document that
    // was only loaded gives neither step anything to write.
    rig.makeLoadedSession(documentWith(1))->dispose();
    EXPECT_TRUE(rig.writer->requests.empty());
}

}  // namespace
}  // namespace kavro
