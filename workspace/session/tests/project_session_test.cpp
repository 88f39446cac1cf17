#include "workspace/session/project_session.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "document/tests/document_builders.h"
#include "workspace/session/tests/session_fakes.h"

namespace kavro {
namespace {

using namespace std::chrono_literals;

TimelineDocument documentWith(int clips) {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 100000)};
    for (int i = 0; i < clips; ++i)
        parts.clips.push_back(test::clip("c" + std::to_string(i), "m1", i * 1000LL, 1000));
    return parts.build();
}

class ProjectSessionTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(session->lastSavedCounter(), -1);
    EXPECT_TRUE(session->document().clips().empty());
    EXPECT_EQ(session->document().tracks().size(), 4u);
    EXPECT_EQ(session->userId(), QStringLiteral("u1"));
    EXPECT_THROW(
        ProjectSession(ProjectSessionSetup{"w1", "p1", std::nullopt, rig.writer, rig.cloud, nullptr}),
        std::invalid_argument);
}

TEST_F(ProjectSessionTest, ALoadIsToldAsADocumentChangeAndAStatusChangeIsNot) {
    QSignalSpy documentChanged(session.get(), &ProjectSession::documentChanged);
    QSignalSpy changed(session.get(), &ProjectSession::changed);
    session->loadDocument(documentWith(2));
    session->notifySessionListeners();
    EXPECT_EQ(documentChanged.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    session->setStatusText(QStringLiteral("Projet synchronisé"));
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
    EXPECT_EQ(session->changeCounter(), 2);
    EXPECT_EQ(session->statusText(), QStringLiteral("Modifications à enregistrer"));
    session->redoEdit();
    EXPECT_EQ(session->document(), second);
    EXPECT_EQ(session->undoStack().size(), 1u);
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
    session->commitDocumentChange(documentWith(1));
    session->undoEdit();
    const std::function<void(ProjectSession&, bool)> blocks[] = {
        [](ProjectSession& s, bool on) { s.setBusy(on); },
        [](ProjectSession& s, bool on) { s.setReadOnly(on); },
        [](ProjectSession& s, bool on) { s.setConflict(on); },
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
        block(*session, false);
    }
}

TEST_F(ProjectSessionTest, ThreeQuickCommitsGiveOneCloudSaveASecondAfterTheLast) {
    for (int i = 1; i <= 3; ++i) {
        session->commitDocumentChange(documentWith(i));
        rig.timer->advance(300ms);
    }
    EXPECT_EQ(rig.cloud->calls, 0);
    rig.timer->advance(699ms);
    EXPECT_EQ(rig.cloud->calls, 0);
    rig.timer->advance(1ms);
    EXPECT_EQ(rig.cloud->calls, 1);
    rig.timer->advance(5000ms);
    EXPECT_EQ(rig.cloud->calls, 1);
}

TEST_F(ProjectSessionTest, ACloudSaveIsJoinedWhileItRuns) {
    int done = 0;
    session->startOrJoinCloudSave([&] { ++done; });
    session->startOrJoinCloudSave([&] { ++done; });
    EXPECT_EQ(rig.cloud->calls, 1);
    rig.cloud->finishAll();
    EXPECT_EQ(done, 2);
    session->startOrJoinCloudSave();
    EXPECT_EQ(rig.cloud->calls, 2);
}

TEST_F(ProjectSessionTest, ACommitDuringALocalWriteKeepsTheCountersApart) {
    session->commitDocumentChange(documentWith(1));
    session->saveLocalCopy(true);
    session->commitDocumentChange(documentWith(2));
    rig.writer->finishNext();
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
    rig.writer->finishNext();
    EXPECT_EQ(rig.cloud->calls, 0);
}

TEST(ProjectSessionDisposal, NoEditsMeansNoWrite) {
    test::SessionRig rig;
    rig.makeLoadedSession(documentWith(1))->dispose();
    EXPECT_TRUE(rig.writer->requests.empty());
}

}  // namespace
}  // namespace kavro
