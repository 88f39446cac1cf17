/*
 * Pins down what applyEditCommand and applyThroughEditor do with the session and the editor's
 * status. A command ends as committed, refused or ignored: a commit changes the document and
 * clears the status, a refusal changes just the message, and an ignored command is not run at all.
 * The tests also cover the order of notices and the delay before saving. They share a rig whose
 * timer and writer are moved by hand.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "document/format_error.h"
#include "workspace/editor/tests/editor_test_rig.h"

namespace kavro {
namespace {

using namespace std::chrono_literals;

// Moves the clip at index 3, which the tests read back through clips()[3], so the document needs
// at least four clips.
EditCommand movingFirstClipTo(std::int64_t atMs) {
    return [atMs](const TimelineDocument& current) {
        const auto& clips = current.clips();
        return copyTimelineWith(current,
                                {.clips = clips.replacedAt(3, copyClipWith(clips[3], {.atMs = atMs}))});
    };
}

class EditGateTest : public ::testing::Test {
protected:
    test::EditorRig rig;
    // Both references lead into rig, which must therefore stay declared first.
    ProjectSession& session = *rig.session;
    EditorController& editor = *rig.editor;
};

TEST_F(EditGateTest, ACommittedEditClearsTheStatusAndCanBeUndone) {
    // A copy, because the edit replaces the session's document and undo must restore an equal one.
    const TimelineDocument before = session.document();
    editor.setEditorStatus(QStringLiteral("ancien message"));
    QSignalSpy documentChanged(&editor, &EditorController::documentChanged);
    EXPECT_EQ(editor.applyEditCommand(movingFirstClipTo(9000)), EditOutcome::committed);
    EXPECT_EQ(session.document().clips()[3].atMs, 9000);
    EXPECT_FALSE(editor.statusMessage());
    EXPECT_EQ(documentChanged.count(), 1);
    editor.undoEdit();
    EXPECT_EQ(session.document(), before);
    EXPECT_EQ(session.redoStack().size(), 1u);
    // The edit and its undo each raise the counter, so undoing does not bring it back to 0.
    EXPECT_EQ(session.changeCounter(), 2);
    EXPECT_EQ(session.statusText(), QStringLiteral("Modifications à enregistrer"));
}

TEST_F(EditGateTest, RefusalsShowTheirMessageAndLeaveEverythingElseAlone) {
    // A FormatError's text reaches the user as it is; other exceptions, even a thrown int, give
    // the generic message.
    struct Case {
        EditCommand command;
        QString message;
    } cases[] = {
        {[](const TimelineDocument&) -> TimelineDocument {
             throw FormatError("Cette piste est verrouillée.");
         },
         QStringLiteral("Cette piste est verrouillée.")},
        {[](const TimelineDocument&) -> TimelineDocument { throw std::out_of_range("gone"); },
         QStringLiteral("Cette opération ne peut pas être appliquée.")},
        {[](const TimelineDocument&) -> TimelineDocument { throw 42; },
         QStringLiteral("Cette opération ne peut pas être appliquée.")},
        // A result that breaks a document rule refuses with the rule's own message.
        {movingFirstClipTo(215'999'000), QStringLiteral("Timeline multipiste invalide.")},
    };
    // One committed edit puts the undo stack and the counter at 1, so a refusal that added to or
    // dropped from either would show.
    editor.applyEditCommand(movingFirstClipTo(9000));
    for (const auto& c : cases) {
        const TimelineDocument before = session.document();
        QStringList shown;
        editor.attachScreen([&](const QString& m) { shown << m; });
        // New spies for each case, so the counts below belong to one refusal.
        QSignalSpy documentChanged(&editor, &EditorController::documentChanged);
        QSignalSpy viewStateChanged(&editor, &EditorController::viewStateChanged);
        EXPECT_EQ(editor.applyEditCommand(c.command), EditOutcome::refused);
        EXPECT_EQ(editor.statusMessage(), c.message);
        EXPECT_EQ(shown, QStringList{c.message});
        EXPECT_EQ(session.document(), before);
        EXPECT_EQ(session.undoStack().size(), 1u);
        EXPECT_EQ(session.changeCounter(), 1);
        EXPECT_EQ(documentChanged.count(), 0);
        EXPECT_EQ(viewStateChanged.count(), 1);
    }
}

TEST_F(EditGateTest, NothingRunsWhileEditingIsNotAllowed) {
    // The blocks are switched on one at a time, so each must be enough by itself to stop an edit.
    const std::function<void(bool)> blocks[] = {
        [&](bool on) { session.setBusy(on); },
        [&](bool on) { session.setReadOnly(on); },
        [&](bool on) { editor.setExporting(on); },
        [&](bool on) { editor.setExternalImportBusy(on); },
    };
    editor.setEditorStatus(QStringLiteral("avant"));
    for (const auto& block : blocks) {
        block(true);
        bool ran = false;
        // Created after the block is on, so signals sent by switching it on are not counted.
        QSignalSpy documentChanged(&editor, &EditorController::documentChanged);
        QSignalSpy viewStateChanged(&editor, &EditorController::viewStateChanged);
        EXPECT_FALSE(editor.isEditingAllowed());
        EXPECT_EQ(editor.applyEditCommand([&](const TimelineDocument& d) {
            ran = true;
            return d;
        }),
                  EditOutcome::ignored);
        EXPECT_FALSE(ran);
        // A sum of 0 means that neither signal was sent, and the earlier status stays, unlike
        // after a refusal.
        EXPECT_EQ(documentChanged.count() + viewStateChanged.count(), 0);
        EXPECT_EQ(editor.statusMessage(), QStringLiteral("avant"));
        EXPECT_EQ(session.changeCounter(), 0);
        block(false);
    }
    EXPECT_TRUE(editor.isEditingAllowed());
}

TEST(EditGateConflict, AConflictedSessionAllowsNoEdit) {
    test::SessionRig sessionRig;
    const auto session = sessionRig.makeConflictedSession(test::editorDocument());
    EditorController editor(*session, {});
    EXPECT_FALSE(editor.isEditingAllowed());
    // Even a command that returns the document unchanged is ignored during a conflict.
    EXPECT_EQ(editor.applyEditCommand([](const TimelineDocument& d) { return d; }), EditOutcome::ignored);
    EXPECT_EQ(session->changeCounter(), 0);
}

TEST(EditGateOrder, TheSessionHearsOfTheCommitBeforeTheEditorWhichEndsWithTheStatusCleared) {
    test::SessionRig sessionRig;
    const auto session = sessionRig.makeLoadedSession(test::editorDocument());
    QStringList order;
    // Connected before the editor exists. Qt calls direct connections in the order they were made,
    // so this runs ahead of later ones to the same signal.
    QObject::connect(session.get(), &ProjectSession::documentChanged, [&] { order << "session"; });
    EditorController editor(*session);
    editor.setEditorStatus(QStringLiteral("avant"));
    bool clearedAtLastNotice = false;
    onEditorChange(editor, &editor, [&] {
        order << "editor";
        // Overwritten at each notice, so the value left is the one seen at the last.
        clearedAtLastNotice = !editor.statusMessage();
    });
    editor.applyEditCommand(movingFirstClipTo(9000));
    // An assertion, because first() and last() need a list that is not empty.
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), "session");
    EXPECT_EQ(order.last(), "editor");
    EXPECT_TRUE(clearedAtLastNotice);
}

TEST_F(EditGateTest, ThreeQuickEditsGiveOneSaveASecondAfterTheLast) {
    // The edits fall at 0, 400 and 800 ms, and the loop ends at 1200. A delay counted from the
    // first edit would have run out at 1000, before the check below; counted from the last, it
    // ends at 1800, after 600 more.
    for (int i = 0; i < 3; ++i) {
        editor.applyEditCommand(movingFirstClipTo(9000 + i * 100));
        rig.sessionRig.timer->advance(400ms);
    }
    EXPECT_FALSE(session.isCloudSaveInFlight());
    rig.sessionRig.timer->advance(600ms);
    rig.sessionRig.writer->finishNext();
    EXPECT_EQ(rig.sessionRig.cloud->calls, 1);
}

TEST_F(EditGateTest, ApplyThroughEditorReplacesOneClipUnlessATrackIsLocked) {
    const TimelineClip c1 = session.document().clips()[0];
    EXPECT_EQ(editor.applyThroughEditor(copyClipWith(c1, {.opacity = 0.5})), EditOutcome::committed);
    EXPECT_EQ(session.document().clips()[0].opacity, 0.5);
    // undoStack()[0] is the document from before the edit, so this shows that the neighbouring
    // clip was left as it was.
    EXPECT_EQ(session.document().clips()[1], rig.session->undoStack()[0].clips()[1]);

    auto tracks = session.document().tracks();
    // The lock is committed straight to the session, not through the gate. The history size is
    // read after it, so it measures the refused edit alone.
    session.commitDocumentChange(copyTimelineWith(
        session.document(), {.tracks = tracks.replacedAt(1, copyTrackWith(tracks[1], {.locked = true}))}));
    const std::size_t history = session.undoStack().size();
    EXPECT_EQ(editor.applyThroughEditor(
                  copyClipWith(session.document().clips()[0], {.trackId = "v2", .atMs = 20000})),
              EditOutcome::refused);
    EXPECT_EQ(editor.statusMessage(), QStringLiteral("Déverrouillez la piste avant de modifier ce clip."));
    EXPECT_EQ(session.undoStack().size(), history);

    // A clip id that the document lacks and a track id that it lacks both end in the generic
    // message.
    TimelineClip unknown = c1;
    unknown.id = "gone";
    editor.applyThroughEditor(unknown);
    EXPECT_EQ(editor.statusMessage(), EditorController::kGenericRefusal);
    editor.applyThroughEditor(copyClipWith(c1, {.trackId = "nowhere"}));
    EXPECT_EQ(editor.statusMessage(), EditorController::kGenericRefusal);
}

}  // namespace
}  // namespace kavro
