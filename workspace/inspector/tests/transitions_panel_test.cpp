/*
 * Operates the transitions panel's widgets on a real editor and reads the results from the
 * document, the status message and the transition preferences. The presets and fade buttons act on
 * the selected clip, so a test selects one before it expects an edit. The default kind and length
 * change in memory at once, but their saving finishes later, so the checks on the stored file and
 * on the failure message wait, while the others read directly.
 */
#include "workspace/inspector/transitions_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "platform/testing/qt_await.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/editor/transition_preferences.h"
#include "workspace/inspector/transition_preset_row.h"

namespace kavro {
namespace {

// Its `load` never calls back, so no stored default arrives, and its `save` reports failure each
// time.
class RefusingSource final : public TransitionPreferencesSource {
public:
    void load(std::function<void(std::optional<TransitionDefault>)>) override {}
    bool save(const TransitionDefault&) override { return false; }
};

const TimelineClip& clipOf(const EditorController& editor, const std::string& id) {
    for (const TimelineClip& clip : editor.session().document().clips())
        if (clip.id == id) return clip;
    throw std::out_of_range(id);
}

TEST(TransitionsPanel, WithoutAStoredDefaultItShowsTheDissolveOfHalfASecond) {
    test::EditorRig rig;
    TransitionsPanel panel(*rig.editor);
    EXPECT_EQ(panel.defaultKind().currentText(), "Fondu croisé");
    EXPECT_EQ(panel.durationText().text(), "Durée initiale : 0.50 s");
    // The next line, like the click test below, takes the row at index 1 as the dip preset.
    ASSERT_EQ(panel.presetRows().size(), 3u);
    EXPECT_EQ(panel.presetRows()[1]->objectName(), "preset-dip");
}

TEST(TransitionsPanel, AClickOnAPresetJoinsTheSelectedClipToTheOneBefore) {
    test::EditorRig rig;
    TransitionsPanel panel(*rig.editor);
    panel.show();
    rig.editor->selectClip("c2");  // 3 s, right after c1 on V1
    TransitionPresetRow* dip = panel.presetRows()[1];
    QTest::mouseClick(dip, Qt::LeftButton, {}, dip->rect().center());
    EXPECT_EQ(clipOf(*rig.editor, "c2").transition, (ClipTransition{"dip", 500}));

    rig.editor->setExporting(true);  // while editing is not allowed the presets are inert
    EXPECT_FALSE(dip->isEnabled());
    EXPECT_FALSE(panel.fadeInButton().isEnabled());
}

TEST(TransitionsPanel, TheFadeButtonsWorkOnTheSelectedClipWithTheDefaultLength) {
    test::DocumentParts parts = test::simpleParts();
    // The 200 ms fade-out leaves 300 - 200 = 100 ms, so the default of 500 ms is cut to a fade-in
    // of 100.
    parts.clips[3].endMs = 300;  // the text clip: 300 ms with a 200-ms fade-out, nothing beside it
    parts.clips[3].fadeOutMs = 200;
    test::EditorRig rig(parts.build());
    TransitionsPanel panel(*rig.editor);

    // With nothing selected the click only sets a message. The undo count of 2 at the end confirms
    // this: one step for the fade-in and one for removing both fades together.
    panel.fadeInButton().click();
    EXPECT_EQ(rig.editor->statusMessage(), "Sélectionnez d’abord un clip dans la timeline.");
    rig.editor->selectClip("t1");
    panel.fadeInButton().click();
    EXPECT_EQ(clipOf(*rig.editor, "t1").fadeInMs, 100);
    panel.removeFadesButton().click();
    EXPECT_EQ(clipOf(*rig.editor, "t1").fadeInMs, 0);
    EXPECT_EQ(clipOf(*rig.editor, "t1").fadeOutMs, 0);
    EXPECT_EQ(rig.editor->session().undoStack().size(), 2u);
}

TEST(TransitionsPanel, TheDefaultIsSavedInOrderAndAFailedSaveIsShown) {
    // Declared outside the block so that the directory is still there after the editor and the
    // panel are gone.
    QTemporaryDir support;
    {
        test::EditorRig rig(test::editorDocument(),
                            {.transitionPreferences = makeFileTransitionPreferencesSource(support.path())});
        TransitionsPanel panel(*rig.editor);
        panel.defaultKind().setCurrentIndex(2);
        // `setCurrentIndex` does not emit `activated`, which Qt sends for a user's choice, so the
        // test emits it.
        emit panel.defaultKind().activated(2);
        for (int ms = 600; ms <= 900; ms += 100) panel.durationSlider().setValue(ms);
        EXPECT_EQ(rig.editor->transitionPreferences().kind(), "slide");
        EXPECT_EQ(panel.durationText().text(), "Durée initiale : 0.90 s");
    }
    // The file may be absent or hold an earlier value at first, so each try opens it again until
    // the content is exactly the last choice.
    ASSERT_TRUE(testing::waitUntil([&] {
        QFile file(support.filePath("transition-preferences.json"));
        return file.open(QIODevice::ReadOnly) && file.readAll() == R"({"kind":"slide","durationMs":900})";
    }));

    test::EditorRig refused(test::editorDocument(),
                            {.transitionPreferences = std::make_shared<RefusingSource>()});
    TransitionsPanel panel(*refused.editor);
    // The combo box's current index is not changed here, so the kind must come from the index the
    // signal carries.
    emit panel.defaultKind().activated(1);
    EXPECT_EQ(refused.editor->transitionPreferences().kind(), "dip");  // the choice holds in memory
    EXPECT_TRUE(testing::waitUntil(
        [&] { return refused.editor->statusMessage() == "Préférence non enregistrée sur cet appareil."; }));
}

}  // namespace
}  // namespace kavro
