/*
 * Checks the header's buttons and title and the status line against a real editor controller built
 * by the test rigs. The tests change the controller or the session, then read the widgets' state
 * directly. Session setters are followed by notifySessionListeners before the widgets are checked,
 * while controller calls such as setExporting are checked straight away.
 */
#include "workspace/editor_screen/editor_header.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "document/format_error.h"
#include "platform/theme/theme_colours.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/editor_screen/editor_status_line.h"

namespace kavro {
namespace {

// Covers both reasons for blocking a save, a running export and a read-only session, and that the
// buttons come back when each one ends.
TEST(EditorHeader, SaveButtonsFollowWhetherEditingIsAllowed) {
    test::EditorRig rig;
    int leaves = 0;
    EditorHeader header(*rig.editor, {.leave = [&] { ++leaves; }});
    EXPECT_TRUE(header.saveButton()->isEnabled());
    EXPECT_TRUE(header.saveAsButton()->isEnabled());
    EXPECT_EQ(header.leaveButton()->toolTip(), "Projets récents");

    rig.editor->setExporting(true);
    EXPECT_FALSE(header.saveButton()->isEnabled());
    EXPECT_FALSE(header.saveAsButton()->isEnabled());
    rig.editor->setExporting(false);
    EXPECT_TRUE(header.saveButton()->isEnabled());

    rig.session->setReadOnly(true);
    rig.session->notifySessionListeners();
    EXPECT_FALSE(header.saveButton()->isEnabled());
    rig.session->setReadOnly(false);
    rig.session->notifySessionListeners();
    EXPECT_TRUE(header.saveAsButton()->isEnabled());

    header.leaveButton()->click();
    EXPECT_EQ(leaves, 1);
}

// The conflict is present before the header is built, so this checks the initial button state
// rather than an update.
TEST(EditorHeader, AConflictedSessionCannotBeSavedAs) {
    test::SessionRig sessionRig;
    const auto session = sessionRig.makeConflictedSession(test::editorDocument());
    EditorController editor(*session, {});
    EditorHeader header(editor, {});
    EXPECT_FALSE(header.saveAsButton()->isEnabled());
}

TEST(EditorHeader, SaveRunsTheCloudSaveAndTellsWhenItEnded) {
    test::EditorRig rig;
    int ended = 0;
    EditorHeader header(*rig.editor, {.saved = [&] { ++ended; }});
    // An identity command sends an edit through the controller without altering the document's
    // content.
    rig.editor->applyEditCommand([](const TimelineDocument& d) { return d; });
    header.saveButton()->click();
    // The click alone must not report the end; the callback is due once the pending save has
    // settled.
    EXPECT_EQ(ended, 0);
    rig.sessionRig.settleSaves({CloudSaveOutcome::accepted, 8});
    EXPECT_EQ(rig.sessionRig.cloud->calls, 1);
    EXPECT_EQ(ended, 1);
}

TEST(EditorHeader, ALongProjectNameIsCutWithAnEllipsis) {
    test::EditorRig rig;
    rig.session->setName(QString(200, QChar('m')));
    EditorHeader header(*rig.editor, {});
    header.resize(1400, 48);
    // Rebuilt explicitly after the resize, so the title is fitted to the new width; the 200
    // characters then have to end in the ellipsis U+2026.
    header.rebuild();
    EXPECT_TRUE(header.shownTitle().endsWith(QChar(0x2026)));
    EXPECT_LT(header.shownTitle().size(), 200);
}

TEST(EditorStatusLine, ReadOnlyIsNamedAndARefusalTurnsTheLineAmberUntilTheNextEdit) {
    test::EditorRig rig;
    EditorStatusLine line(*rig.editor, {});
    line.resize(800, 40);
    EXPECT_EQ(line.statusColour(), kCaptionTextColour);
    EXPECT_EQ(editorStatusText("Projet synchronisé", true), "Projet synchronisé · Lecture seule");

    rig.session->setReadOnly(true);
    rig.session->notifySessionListeners();
    // The tooltip is compared because it holds the full text, whereas the label's text may be
    // elided to fit.
    EXPECT_EQ(line.statusLabel()->toolTip(), "Projet synchronisé · Lecture seule");
    rig.session->setReadOnly(false);
    rig.session->notifySessionListeners();

    // The exception thrown inside the command must not escape applyEditCommand; it shows up as a
    // status message, which turns the line amber. The next command that succeeds clears it.
    rig.editor->applyEditCommand(
        [](const TimelineDocument&) -> TimelineDocument { throw FormatError("Piste verrouillée."); });
    EXPECT_EQ(line.statusColour(), kWarningTextColour);
    rig.editor->applyEditCommand([](const TimelineDocument& document) { return document; });
    EXPECT_EQ(line.statusColour(), kCaptionTextColour);
}

TEST(EditorStatusLine, CancelExportAndProgressOnlyWhileExporting) {
    test::EditorRig rig;
    int cancels = 0;
    EditorStatusLine line(*rig.editor, [&] { ++cancels; });
    // isVisible is false for children of a hidden widget, so the line has to be shown before
    // visibility means anything.
    line.show();
    EXPECT_FALSE(line.cancelExportButton()->isVisible());
    EXPECT_FALSE(line.progressBar()->isVisible());
    rig.editor->setExporting(true);
    line.setExportProgress(0.42);
    EXPECT_TRUE(line.cancelExportButton()->isVisible());
    EXPECT_EQ(line.cancelExportButton()->text(), "Annuler l’export");
    // 0.42 on the bar's scale of 0 to 1000.
    EXPECT_EQ(line.progressBar()->value(), 420);
    line.cancelExportButton()->click();
    EXPECT_EQ(cancels, 1);
    // No progress call follows here, so the button can disappear only through the line's
    // subscription to editor changes.
    rig.editor->setExporting(false);
    EXPECT_FALSE(line.cancelExportButton()->isVisible());
}

TEST(EditorStatusLine, ABusySessionShowsARunningBar) {
    test::EditorRig rig;
    EditorStatusLine line(*rig.editor, {});
    line.show();
    rig.session->setBusy(true);
    rig.session->notifySessionListeners();
    EXPECT_TRUE(line.progressBar()->isVisible());
    EXPECT_EQ(line.progressBar()->maximum(), 0);  // indeterminate
}

}  // namespace
}  // namespace kavro
