/*
 * Presses real keys in the assembled editor and checks both their effect and whether the editor
 * screen took them or let them through. The fixture owns the editor and a filter on the window
 * behind the screen, which counts the key presses that got past. A table test calls the reset,
 * prepares one situation, presses one key and checks the outcome, row after row. The other tests
 * cover auto-repeat and release events, and text fields that must keep their letters. Each test
 * has to reset first, since the helpers rely on the focus and on no save being under way.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "document/edit/clip_split_delete.h"
#include "document/tests/document_builders.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "workspace/editor_screen/editor_shortcuts.h"
#include "workspace/editor_screen/panel_frame.h"
#include "workspace/mediabin/media_bin_panel.h"
#include "workspace/monitor/shuttle_control.h"

namespace kavro {
namespace {

using testing::waitUntil;

// V1: t1 0-2000 (a rounded mask of radius 0.49), a gap, t2 3000-5000; V2: t3 0-1500.
TimelineDocument keyDocument() {
    // The clips are laid out so that similar shortcuts give different results. At 1000 ms both t1
    // and t3 lie under the playhead, so splitting one clip differs from splitting all, and t2 lies
    // clear of it behind a gap.
    TimelineClip t1 = test::textClip("t1", 0, 2000);
    t1.mask.kind = "rounded";
    t1.mask.radius = 0.49;
    TimelineClip t3 = test::textClip("t3", 0, 1500);
    t3.trackId = "v2";
    return buildTimelineDocument({t1, test::textClip("t2", 3000, 2000), t3});
}

// QTest sends separate presses for the modifiers of a combination. Counting those would make
// Ctrl+S look as if it had passed the screen even when the S was taken.
bool isModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Meta || key == Qt::Key_Alt;
}

// Counts the key presses (other than the modifiers' own) that went past the editor screen to the
// window behind it.
class PassedKeys : public QObject {
public:
    int count = 0;

protected:
    // Qt hands a key press that a widget ignores on to its parent, so a press seen here was not
    // taken by the screen. Returning false only observes the event and lets it go on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !isModifierKey(static_cast<QKeyEvent*>(event)->key()))
            ++count;
        return false;
    }
};

// Gives null when the id is missing, which is how the checks see that a clip was deleted.
const TimelineClip* clipOf(const TimelineDocument& document, const std::string& id) {
    return findById(document.clips(), id);
}

// The editor of the application over a real backend, set before each key to: the document above
// committed as one edit, t1 selected, the select tools, the playhead at 1000 ms and paused, the
// focus on the screen.
class EditorKeys : public ::testing::Test {
protected:
    EditorKeys() : screen_(rig_.openNewProject("Raccourcis")) {
        rig_.navigator().installEventFilter(&passed_);
    }

    EditorController& editor() { return screen_.controller(); }
    ProjectSession& session() { return screen_.session(); }
    const TimelineDocument& document() { return session().document(); }
    ShuttleControl& shuttle() { return screen_.panels()->shuttle(); }
    PreviewController& preview() { return editor().preview(); }

    // Undoes whatever the previous row left behind, so the rows do not depend on each other's
    // state. Export and read-only are switched off before the document is put back, and the clip
    // is selected only afterwards, since an earlier row may have deleted it.
    void reset() {
        for (QDialog* dialog : screen_.findChildren<QDialog*>())
            if (dialog->isVisible()) dialog->reject();
        editor().setExporting(false);
        session().setReadOnly(false);
        shuttle().shuttleStop();
        // The command ignores the current document and returns a fresh one. It counts as a single
        // edit, so an edit made later by a row lies above it in the undo history and Ctrl+Z
        // reverses only that one.
        editor().applyEditCommand([](const TimelineDocument&) { return keyDocument(); });
        editor().selectClip("t1");
        editor().setPenPoints({});
        editor().setStudioTool(StudioTool::select);
        editor().setTimelineTool(TimelineTool::select);
        preview().seekPreview(1000);
        // A dialog that was answered gives the activation back later.
        ASSERT_TRUE(rig_.activateWindow());
        // The focus is set after the window is active, because Qt reports no focus widget for an
        // inactive application and press would then have no target.
        screen_.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &screen_);
        // An edit can start a save of its own. Waiting for it to end means that a save found
        // running after Ctrl+S was started by the key.
        ASSERT_TRUE(waitUntil([&] { return !session().isCloudSaveInFlight(); }));
        passed_.count = 0;
    }

    // A real key press and release at the focused widget; true when the press went past the screen.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Compares the count before and after, so earlier presses do not matter. keyClick also
        // sends a release, which the filter does not count.
        const int before = passed_.count;
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        return passed_.count > before;
    }

    // A focused text field keeps the letters typed into it (the tools stay, Delete deletes no
    // clip); Ctrl+S still saves from it.
    void expectFieldKeeps(QLineEdit* field) {
        EXPECT_TRUE(isEditableTextField(field));
        // The razor makes a leak visible: if V reached the shortcuts, the tool would go back to
        // select.
        editor().setTimelineTool(TimelineTool::razor);
        // Selecting the old text makes the typed letter replace it, so the field must read exactly
        // "v" whatever it held before.
        field->selectAll();
        press(Qt::Key_V);
        EXPECT_EQ(field->text(), "v");
        EXPECT_EQ(editor().timelineTool(), TimelineTool::razor);
        EXPECT_EQ(editor().studioTool(), StudioTool::select);
        // The cursor stands behind the "v" with nothing selected, so Delete leaves the text as it
        // is. If the key went on to the editor, it would delete t1, which is selected.
        press(Qt::Key_Delete);
        EXPECT_NE(clipOf(document(), "t1"), nullptr);
        ASSERT_TRUE(waitUntil([&] { return !session().isCloudSaveInFlight(); }));
        EXPECT_FALSE(press(Qt::Key_S, Qt::ControlModifier));
        EXPECT_TRUE(session().isCloudSaveInFlight());
        EXPECT_EQ(field->text(), "v");
    }

    // Declared first because the screen reference is taken from it in the constructor; members are
    // initialised in declaration order.
    test::AssembledEditor rig_{{1400, 900}};
    EditorScreen& screen_;
    PassedKeys passed_;
};

TEST_F(EditorKeys, EachRuleInItsOrder) {
    struct Row {
        const char* name;
        std::function<void()> prepare;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> check;
        bool passes;  // not handled: the key goes on past the editor screen
    };
    // The inner function keeps its own copy of the argument, since it runs long after this call
    // has returned. The other factories below do the same.
    const auto playing = [&](bool on) { return [&, on] { EXPECT_EQ(preview().isPlaying(), on); }; };
    // A step moves by a thirtieth of a second, about 33.3 ms, rounded to whole milliseconds: from
    // 1000 the next frame is at 1033 and the previous one at 967.
    const auto at = [&](std::int64_t ms) { return [&, ms] { EXPECT_EQ(preview().position(), ms); }; };
    const auto saving = [&] { EXPECT_TRUE(session().isCloudSaveInFlight()); };
    const auto withoutT2 = [&] {
        editor().applyEditCommand([](const TimelineDocument& d) { return removeClipById(d, "t2"); });
    };
    const auto hasT2 = [&](bool present) {
        return [&, present] { EXPECT_EQ(clipOf(document(), "t2") != nullptr, present); };
    };
    const auto exporting = [&] { editor().setExporting(true); };
    const auto readOnly = [&] { session().setReadOnly(true); };
    const auto tools = [&](StudioTool studio, TimelineTool timeline) {
        return [&, studio, timeline] {
            EXPECT_EQ(editor().studioTool(), studio);
            EXPECT_EQ(editor().timelineTool(), timeline);
        };
    };
    const auto radius = [&](double value) {
        return [&, value] { EXPECT_DOUBLE_EQ(clipOf(document(), "t1")->mask.radius, value); };
    };
    // Sets the mask through an edit and then picks the tool, so a row can start close to a limit.
    // The arrow keys move the radius by 0.02: 0.49 would become 0.51 and stops at 0.5, while 0.01
    // would become -0.01 and stops at 0.
    const auto roundedTool = [&](double r, const char* kind) {
        return [&, r, kind] {
            editor().applyEditCommand([r, kind](const TimelineDocument& d) {
                ClipMask mask = clipOf(d, "t1")->mask;
                mask.kind = kind;
                mask.radius = r;
                return requireUnlockedClipTrack(d, copyClipWith(*clipOf(d, "t1"), {.mask = mask}));
            });
            editor().setStudioTool(StudioTool::maskRounded);
        };
    };
    const auto nothing = [] {};
    // The save-as dialog runs its own loop inside the key press: a timer answers it.
    bool saveAsAsked = false;
    // The press does not return while the dialog is open, so code placed after it could not close
    // the dialog. The timer still fires, inside the dialog's own loop.
    QTimer dialogAnswer;
    // Any other modal dialog is closed too, so a wrong dialog fails the row instead of hanging it.
    QObject::connect(&dialogAnswer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // No dialog is open yet at this tick; the timer repeats every 20 ms and looks again.
        if (!dialog) return;
        if (qobject_cast<QFileDialog*>(dialog))
            saveAsAsked = true;
        else
            ADD_FAILURE() << "unexpected modal dialog " << dialog->metaObject()->className();
        // Rejecting ends the dialog's loop, so the key press returns and the row can be checked
        // without a file being chosen.
        dialog->reject();
    });
    const auto answerSaveAsDialog = [&] { dialogAnswer.start(20); };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;

    // Rows pair a key with the same key under an export, a read-only project or another tool, to
    // show which state blocks it. A blocked key mostly goes on past the screen, but Ctrl+Z and
    // Ctrl+S are taken even on a read-only project.
    const Row rows[] = {
        {"Ctrl+S saves now", nothing, Qt::Key_S, ctrl, saving, false},
        {"Meta counts as Ctrl", nothing, Qt::Key_S, Qt::MetaModifier, saving, false},
        {"Ctrl+S saves during an export", exporting, Qt::Key_S, ctrl, saving, false},
        // The session itself does not send a read-only project; the key is still taken.
        {"Ctrl+S on a read-only project", readOnly, Qt::Key_S, ctrl, nothing, false},
        {"Ctrl+Shift+S is the save as", answerSaveAsDialog, Qt::Key_S, ctrl | shift,
         [&] { EXPECT_TRUE(saveAsAsked); }, false},
        {"Ctrl+Z undoes", withoutT2, Qt::Key_Z, ctrl, hasT2(true), false},
        {"Ctrl+Shift+Z redoes", [&] { withoutT2(), editor().undoEdit(); }, Qt::Key_Z, ctrl | shift,
         hasT2(false), false},
        {"Ctrl+Z on a read-only project is swallowed", [&] { withoutT2(), readOnly(); }, Qt::Key_Z, ctrl,
         hasT2(false), false},
        {"Space plays", nothing, Qt::Key_Space, none, playing(true), false},
        {"Space during an export", exporting, Qt::Key_Space, none, playing(false), true},
        {"L plays forward", nothing, Qt::Key_L, none, [&] { EXPECT_EQ(preview().rate(), 1.0); }, false},
        {"L during an export", exporting, Qt::Key_L, none, playing(false), true},
        {"J reverses", nothing, Qt::Key_J, none, [&] { EXPECT_TRUE(shuttle().isReversing()); }, false},
        {"J during an export", exporting, Qt::Key_J, none, [&] { EXPECT_FALSE(shuttle().isReversing()); },
         true},
        {"Ctrl+J is no shuttle key", nothing, Qt::Key_J, ctrl, [&] { EXPECT_FALSE(shuttle().isReversing()); },
         true},
        {"K stops", [&] { shuttle().shuttleForward(); }, Qt::Key_K, none, playing(false), false},
        {"K during an export", exporting, Qt::Key_K, none, at(1000), true},
        {"Right steps one frame", nothing, Qt::Key_Right, none, at(1033), false},
        {"Left steps one frame back", nothing, Qt::Key_Left, none, at(967), false},
        {"Left during an export", exporting, Qt::Key_Left, none, at(1000), true},
        {"Right during an export", exporting, Qt::Key_Right, none, at(1000), true},
        {"V on a read-only project", [&] { readOnly(), editor().setTimelineTool(TimelineTool::razor); },
         Qt::Key_V, none, tools(StudioTool::select, TimelineTool::razor), true},
        {"V selects both tools",
         [&] { editor().setStudioTool(StudioTool::move), editor().setTimelineTool(TimelineTool::razor); },
         Qt::Key_V, none, tools(StudioTool::select, TimelineTool::select), false},
        {"Ctrl+V acts as V", [&] { editor().setTimelineTool(TimelineTool::slip); }, Qt::Key_V, ctrl,
         tools(StudioTool::select, TimelineTool::select), false},
        {"H moves", nothing, Qt::Key_H, none, tools(StudioTool::move, TimelineTool::select), false},
        {"T adds a text at the playhead", nothing, Qt::Key_T, none,
         [&] {
             EXPECT_EQ(editor().studioTool(), StudioTool::text);
             // The document starts with three clips, so four means that one text was added.
             EXPECT_EQ(document().clips().size(), 4u);
         },
         false},
        {"C razor", nothing, Qt::Key_C, none, tools(StudioTool::select, TimelineTool::razor), false},
        {"N rolling", nothing, Qt::Key_N, none, tools(StudioTool::select, TimelineTool::rolling), false},
        {"B ripple", nothing, Qt::Key_B, none, tools(StudioTool::select, TimelineTool::ripple), false},
        {"Y slip", nothing, Qt::Key_Y, none, tools(StudioTool::select, TimelineTool::slip), false},
        {"S splits the selected clip", nothing, Qt::Key_S, none,
         [&] {
             // Only t1 is cut, at 1000, giving 3 + 1 clips. The left part keeps the id, so t1 now
             // ends at 1000, while t3 is also under the playhead but stays whole.
             EXPECT_EQ(document().clips().size(), 4u);
             EXPECT_EQ(clipOf(document(), "t1")->endMs, 1000);
             EXPECT_EQ(clipOf(document(), "t3")->endMs, 1500);
         },
         false},
        {"Shift+S splits every clip under the playhead", nothing, Qt::Key_S, shift,
         [&] {
             // Both t1 and t3 are cut at 1000, giving 3 + 2 clips.
             EXPECT_EQ(document().clips().size(), 5u);
             EXPECT_EQ(clipOf(document(), "t1")->endMs, 1000);
             EXPECT_EQ(clipOf(document(), "t3")->endMs, 1000);
             // endMs counts in the clip's own time, not on the timeline: t2 starts at 3000 and
             // lasts 2000, so an untouched t2 reads 2000 here.
             EXPECT_EQ(clipOf(document(), "t2")->endMs, 2000);
         },
         false},
        {"Enter leaves the pen tool", [&] { editor().setStudioTool(StudioTool::maskPen); }, Qt::Key_Return,
         none, tools(StudioTool::select, TimelineTool::select), false},
        {"Enter outside the pen tool", nothing, Qt::Key_Return, none, nothing, true},
        {"Up rounds up to 0.5, not 0.51", roundedTool(0.49, "rounded"), Qt::Key_Up, none, radius(0.5), false},
        {"Down sharpens to 0, not below", roundedTool(0.01, "rounded"), Qt::Key_Down, none, radius(0.0),
         false},
        {"Up on an ellipse mask", roundedTool(0.2, "ellipse"), Qt::Key_Up, none, radius(0.2), true},
        {"Up without the rounded tool", nothing, Qt::Key_Up, none, radius(0.49), true},
        {"Delete with a selected gap closes it and keeps the clip",
         [&] {
             // The gap lies between the end of t1 and the start of t2. Since t1 stays selected as
             // well, the row shows that the gap comes first.
             editor().viewOptions().setSelectedGap(TimelineGap{"v1", 2000, 3000});
         },
         Qt::Key_Delete, none,
         [&] {
             // Closing the 1000 ms gap moves t2 from 3000 to 2000 on the timeline.
             EXPECT_EQ(clipOf(document(), "t2")->atMs, 2000);
             ASSERT_NE(clipOf(document(), "t1"), nullptr);
             EXPECT_EQ(editor().selectedClipId(), "t1");
         },
         false},
        {"Backspace deletes the selected clip", nothing, Qt::Key_Backspace, none,
         [&] { EXPECT_EQ(clipOf(document(), "t1"), nullptr); }, false},
        {"Delete on a read-only project", readOnly, Qt::Key_Delete, none,
         [&] { EXPECT_NE(clipOf(document(), "t1"), nullptr); }, true},
        {"Any other key", nothing, Qt::Key_Q, none, nothing, true},
    };
    for (const Row& row : rows) {
        // Adds the row's name to any failure, including those raised inside the reset and the
        // check functions.
        SCOPED_TRACE(row.name);
        reset();
        row.prepare();
        EXPECT_EQ(press(row.key, row.modifiers), row.passes);
        row.check();
    }
}

TEST_F(EditorKeys, ARepeatOrAReleaseIsNotAShortcut) {
    reset();
    // The last argument marks the press as an auto-repeat, as when a key is held down. Space would
    // otherwise start playback, and the count of 1 shows that the screen let the repeat through.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&screen_, &repeat);
    EXPECT_FALSE(preview().isPlaying());
    EXPECT_EQ(passed_.count, 1);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&screen_, &release);
    EXPECT_FALSE(preview().isPlaying());
}

// The rename field of a new media folder, focused as the folder is created.
TEST_F(EditorKeys, AFoldersRenameFieldKeepsItsLettersButNotCtrlS) {
    reset();
    auto* bin = screen_.findChild<MediaBinPanel*>();
    ASSERT_NE(bin, nullptr);
    bin->createFolder();
    // The focus may arrive only once events have been processed, so the test waits for any line
    // edit to hold it and then checks by name that it is the rename field.
    ASSERT_TRUE(waitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_TRUE(field->objectName().startsWith("rename-folder-"));
    expectFieldKeeps(field);
}

// A field of the inspector of the selected clip.
TEST_F(EditorKeys, AnInspectorFieldKeepsItsLettersButNotCtrlS) {
    reset();
    QLineEdit* field = nullptr;
    // Waits for a field that is visible and can be edited, as a hidden or read-only one could not
    // take the typed letter. If several qualify, the last one found is used.
    ASSERT_TRUE(waitUntil([&] {
        for (auto* candidate : screen_.view().inspector().findChildren<QLineEdit*>())
            if (candidate->isVisible() && !candidate->isReadOnly()) field = candidate;
        return field != nullptr;
    }));
    field->setFocus();
    // press sends its keys to the focused widget, so without the focus on this field the test
    // would be typing into something else.
    ASSERT_EQ(QApplication::focusWidget(), field);
    expectFieldKeeps(field);
}

}  // namespace
}  // namespace kavro
