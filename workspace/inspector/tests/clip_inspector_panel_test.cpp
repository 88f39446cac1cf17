/*
 * Drives the whole inspector panel against a real editor, mostly by submitting fields and sending
 * clicks and drags, then reads the result from the session's document, the undo stack and the
 * widgets. The fixture's parameters() and effects() choose a tab and return its page, so a test
 * selects a clip before calling them. Many tests call them again after an edit, because the edit
 * may have replaced part of the page. Counting undo steps shows that one gesture makes one edit.
 */
#include "workspace/inspector/clip_inspector_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "platform/testing/test_application_environment.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/inspector/clip_property_rows.h"
#include "workspace/inspector/clip_text_field.h"
#include "workspace/inspector/clip_timing_fields.h"
#include "workspace/inspector/clip_transition_inspector.h"
#include "workspace/inspector/color_grade_panel.h"
#include "workspace/inspector/effects_page.h"
#include "workspace/inspector/field_slider.h"
#include "workspace/inspector/keyframe_property_row.h"
#include "workspace/inspector/keyframe_strip.h"
#include "workspace/inspector/mask_panel.h"
#include "workspace/inspector/numeric_property_field.h"
#include "workspace/inspector/parameters_page.h"
#include "workspace/inspector/tests/slider_gestures.h"

// Qt widgets can be built only once a QApplication exists, and the tests below build real ones.
KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

// c1 0-4000 and c2 4000-7000 on V1 (of m1), a sound c3 on A1, a text t1 on V2 and an image i1 on V2.
TimelineDocument inspectedDocument() {
    test::DocumentParts parts = test::simpleParts();
    parts.assets.push_back(test::asset("p1", 5000, ClipKind::image));
    parts.clips.push_back(test::clip("i1", "p1", 4000, 3000, "v2", ClipKind::image));
    return parts.build();
}

// An unknown id throws, so a mistyped one fails the test at once. The reference points at the clip
// held by the document, which is why tests that go on to change a clip take a copy first.
const TimelineClip& clipOf(const EditorController& editor, const std::string& id) {
    for (const TimelineClip& clip : editor.session().document().clips())
        if (clip.id == id) return clip;
    throw std::out_of_range(id);
}

// setText does not emit editingFinished, so the signal is sent by hand, standing for Return or a
// loss of focus.
void submit(NumericPropertyField& field, const QString& text) {
    field.textBox().setText(text);
    emit field.textBox().editingFinished();
}

class ClipInspectorTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the panel is gone before the
    // editor it refers to. The counter likewise has to exist before the panel's callback can raise
    // it.
    test::EditorRig rig{inspectedDocument()};
    EditorController& editor = *rig.editor;
    int curvesOpened = 0;
    ClipInspectorPanel panel{editor, {.openAnimationCurves = [this] { ++curvesOpened; }}};

    // The set size and the show give the widgets a real layout, from which slider and strip
    // gestures take their positions.
    ClipInspectorTest() {
        panel.resize(360, 900);
        panel.show();
    }
    std::size_t undoSteps() const { return editor.session().undoStack().size(); }
    // The page is dereferenced unchecked, so a clip must be selected; without one, the tab holds
    // only a notice.
    ParametersPage& parameters() {
        panel.chooseTab(ClipInspectorPanel::parameters);
        return *panel.parametersPage();
    }
    EffectsPage& effects() {
        panel.chooseTab(ClipInspectorPanel::effects);
        return *panel.effectsPage();
    }
};

TEST_F(ClipInspectorTest, WithoutASelectionTheClipTabsAskForOneAndTransitionsStillShow) {
    for (auto tab : {ClipInspectorPanel::parameters, ClipInspectorPanel::effects}) {
        panel.chooseTab(tab);
        // The notice is itself the current page, in place of a ParametersPage or EffectsPage.
        auto* notice = qobject_cast<QLabel*>(panel.currentPage());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text(), "Sélectionnez un clip.");
    }
    panel.chooseTab(ClipInspectorPanel::transitions);
    EXPECT_EQ(panel.currentPage()->objectName(), "transitionsPanel");
    EXPECT_EQ(panel.tabBar().tabText(0), "Paramètres");
}

// What each kind of clip offers, on both clip tabs.
TEST_F(ClipInspectorTest, EachKindOfClipShowsItsOwnFields) {
    struct Case {
        const char* id;
        bool text, rows, volume, fontSize, gradeAndMask;
        const char* title;
    } cases[] = {
        {"c1", false, true, true, false, true, "clip c1"},
        {"c3", false, false, true, false, false, "clip c3"},
        {"i1", false, true, false, false, true, "clip i1"},
        {"t1", true, true, false, true, true, "Texte"},
    };
    // Selecting one clip after another in the same panel also checks that the page is rebuilt when
    // the clip's id or kind changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        editor.selectClip(c.id);
        ParametersPage& page = parameters();
        // This finds the title because it is the first label put into the page's body, ahead of
        // those inside the timing fields.
        EXPECT_EQ(page.findChild<QLabel*>()->text(), c.title);
        EXPECT_EQ(page.textField() != nullptr, c.text);
        EXPECT_EQ(page.propertyRows() != nullptr, c.rows);
        EXPECT_EQ(page.volumeField() != nullptr, c.volume);
        EXPECT_EQ(page.fontSizeField() != nullptr, c.fontSize);
        EXPECT_EQ(page.timingFields().outField().isEnabled(), true);
        // The in point is closed for the text clip only, while the out field stays open for all
        // four kinds.
        EXPECT_EQ(page.timingFields().inField().isEnabled(), !c.text);
        EffectsPage& fx = effects();
        EXPECT_EQ(fx.gradePanel() != nullptr, c.gradeAndMask);
        EXPECT_EQ(fx.maskPanel() != nullptr, c.gradeAndMask);
    }
}

TEST_F(ClipInspectorTest, FieldChangesAreOneEditEachAndTheTabStaysChosen) {
    editor.selectClip("c1");
    // A decimal comma is accepted, so this reads as 0.4.
    submit(*parameters().volumeField(), "0,4");
    EXPECT_DOUBLE_EQ(clipOf(editor, "c1").volume, 0.4);
    // The opacity and scale rows count in percent while the clip stores fractions: 50 becomes 0.5
    // and 150 becomes 1.5.
    submit(parameters().propertyRows()->field("opacity"), "50");
    EXPECT_DOUBLE_EQ(clipOf(editor, "c1").opacity, 0.5);
    submit(parameters().propertyRows()->field("scale"), "150");
    EXPECT_DOUBLE_EQ(clipOf(editor, "c1").scale, 1.5);
    EXPECT_EQ(undoSteps(), 3u);

    // The field takes seconds and the clip stores whole milliseconds: 1.2345 s is 1234.5 ms, which
    // rounds up to 1235.
    submit(effects().fadeInField(), "1,2345");
    EXPECT_EQ(clipOf(editor, "c1").fadeInMs, 1235);
    submit(*effects().gradePanel()->fields()[3], "1,5");  // saturation
    EXPECT_DOUBLE_EQ(clipOf(editor, "c1").grade.saturation, 1.5);
    EXPECT_EQ(undoSteps(), 5u);
    EXPECT_EQ(panel.tabBar().currentIndex(), ClipInspectorPanel::effects);

    // The undo returns saturation to its neutral 1, and the box writes it with a point although a
    // comma was typed.
    editor.undoEdit();  // the rebuilt page shows the restored grade
    EXPECT_EQ(effects().gradePanel()->fields()[3]->textBox().text(), "1.00");
}

// Other edits arriving during a drag refresh the page in place: the thumb stays under the pointer
// and the drag still ends in one edit.
TEST_F(ClipInspectorTest, ADragSurvivesTheNotificationsOfOtherEdits) {
    editor.selectClip("c1");
    NumericPropertyField* brightness = effects().gradePanel()->fields()[0];
    // The press at 0.9 shows 0.8, as a range from -1 to 1 would give: -1 + 0.9 × 2.
    test::sendSliderMouse(brightness->slider(), QEvent::MouseButtonPress, 0.9);
    const std::size_t before = undoSteps();
    // One edit touches another clip and one touches the clip being dragged, since both reach the
    // page as a refresh.
    editor.applyThroughEditor(copyClipWith(clipOf(editor, "c2"), {.volume = 0.5}));
    editor.applyThroughEditor(copyClipWith(clipOf(editor, "c1"), {.volume = 0.5}));
    // The same pointer proves that the field was refreshed and not rebuilt; a new field would have
    // lost the drag.
    ASSERT_EQ(effects().gradePanel()->fields()[0], brightness);
    EXPECT_TRUE(brightness->isDragging());
    EXPECT_NEAR(brightness->shownValue(), 0.8, 1e-3);
    test::sendSliderMouse(brightness->slider(), QEvent::MouseButtonRelease, 0.9);
    // The three steps are the two volume edits above and the single edit made by the release.
    EXPECT_EQ(undoSteps(), before + 3);
    EXPECT_NEAR(clipOf(editor, "c1").grade.brightness, 0.8, 1e-3);
    EXPECT_DOUBLE_EQ(clipOf(editor, "c1").volume, 0.5);  // the drag's edit starts from the clip as it is
}

TEST_F(ClipInspectorTest, FadeBoundsFollowTheOtherFadeAndTheClipLength) {
    TimelineClip c1 = clipOf(editor, "c1");
    ASSERT_EQ(editor.applyThroughEditor(copyClipWith(c1, {.endMs = 3000, .fadeOutMs = 1000})),
              EditOutcome::committed);
    editor.selectClip("c1");
    // The clip is 3 s long with a 1 s fade-out, which leaves 2 s for the fade-in. There is no
    // fade-in yet, so the fade-out may take the full 3 s.
    EXPECT_DOUBLE_EQ(effects().fadeInField().settings().maximum, 2.0);
    EXPECT_DOUBLE_EQ(effects().fadeOutField().settings().maximum, 3.0);
}

TEST_F(ClipInspectorTest, ResettingANeutralGradeChangesNothing) {
    editor.selectClip("c1");
    // The copy is compared as a whole document, so a change anywhere would show and not just one
    // in the grade.
    const TimelineDocument before = editor.session().document();
    effects().gradePanel()->resetButton().click();
    EXPECT_EQ(editor.session().document(), before);
    // The second half starts from a changed grade, to show that the button does act when there is
    // something to reset.
    submit(*effects().gradePanel()->fields()[0], "0,3");
    effects().gradePanel()->resetButton().click();
    EXPECT_EQ(clipOf(editor, "c1").grade, ColorGrade{});
}

TEST_F(ClipInspectorTest, ALockedTrackDisablesEveryFieldButTheCurvesAndTheKeyframesToggle) {
    test::DocumentParts parts = test::simpleParts();
    // The first track is the one holding c1.
    parts.tracks[0].locked = true;
    // The document is replaced before the selection, so the page is built for the locked track
    // from the start.
    editor.session().loadDocument(parts.build());
    editor.selectClip("c1");
    ParametersPage& page = parameters();
    const auto fields = page.findChildren<NumericPropertyField*>();
    ASSERT_EQ(fields.size(), 6);  // five transform rows and the volume
    for (NumericPropertyField* field : fields)
        EXPECT_FALSE(field->slider().isEnabled()) << field->settings().label.toStdString();
    EXPECT_FALSE(page.timingFields().applyButton().isEnabled());
    EXPECT_FALSE(page.timingFields().positionField().isEnabled());
    ASSERT_NE(page.curvesButton(), nullptr);
    // Opening the curves and showing keyframes leave the document alone, so the lock does not
    // concern them.
    EXPECT_TRUE(page.curvesButton()->isEnabled());
    page.curvesButton()->click();
    EXPECT_EQ(curvesOpened, 1);
    EXPECT_TRUE(page.keyframesToggle()->isEnabled());
    page.keyframesToggle()->click();
    // One click hides the keyframes, so they were shown to begin with. The tooltip then names what
    // the next click would do.
    EXPECT_FALSE(editor.viewOptions().keyframesShown());
    EXPECT_EQ(page.keyframesToggle()->toolTip(), "Afficher les images clés");

    EffectsPage& fx = effects();
    for (NumericPropertyField* field : fx.findChildren<NumericPropertyField*>())
        EXPECT_FALSE(field->textBox().isEnabled());
    EXPECT_FALSE(fx.gradePanel()->resetButton().isEnabled());
    EXPECT_FALSE(fx.transition().kindChoice().isEnabled());
}

TEST_F(ClipInspectorTest, TimingFieldsApplyTypedSecondsAndStartAfreshAfterwards) {
    editor.selectClip("c2");
    ClipTimingFields* fields = &parameters().timingFields();
    // The text is only typed here; nothing is applied until the call below.
    fields->outField().setText("2,5");
    fields->applyTimingFields();
    EXPECT_EQ(clipOf(editor, "c2").endMs, 2500);
    // The new out point changes the timing key, so the page has swapped the row and the old
    // pointer must not be used again.
    fields = &parameters().timingFields();  // a fresh row with the new timing
    EXPECT_EQ(fields->outField().text(), "2.500");
    EXPECT_EQ(fields->errorText(), "");

    const TimelineDocument before = editor.session().document();
    // The inputs cover an empty box, letters, a negative number and zero; the last two read as
    // numbers and are refused all the same.
    for (const char* bad : {"", "abc", "-1", "0"}) {
        fields->outField().setText(bad);
        // This time Return submits the text, which covers the keyboard's way into the same check.
        QTest::keyClick(&fields->outField(), Qt::Key_Return);
        EXPECT_EQ(fields->errorText(), "Indiquez des durées valides.") << bad;
    }
    EXPECT_EQ(editor.session().document(), before);

    editor.selectClip("t1");
    // The third label of the row tells a text clip's length as a duration.
    EXPECT_EQ(parameters().timingFields().findChildren<QLabel*>()[2]->text(), "Durée (s)");
}

TEST_F(ClipInspectorTest, TheTextFieldMakesAnEditPerKeystrokeAndKeepsTheLastNonBlankText) {
    editor.selectClip("t1");
    ClipTextField* field = parameters().textField();
    field->setFocus();
    // The caret goes to the end so that the typed characters are appended to the clip's text.
    field->moveCursor(QTextCursor::End);
    const std::size_t before = undoSteps();
    QTest::keyClicks(field, " soleil");
    // A space and six letters make seven keystrokes, hence seven steps.
    EXPECT_EQ(undoSteps(), before + 7);
    EXPECT_EQ(clipOf(editor, "t1").text, "Titre soleil");
    EXPECT_EQ(parameters().textField(), field);  // the same field: focus and caret stay

    // Deleting everything and then typing two spaces leaves only blank text, which the clip must
    // not take over.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, "  ");
    EXPECT_EQ(clipOf(editor, "t1").text, "Titre soleil");
    // The field still shows what was typed, although it now differs from the clip's text.
    EXPECT_EQ(field->toPlainText(), "  ");

    editor.undoEdit();  // the last edit came from elsewhere now: the field takes the clip's text
    EXPECT_EQ(field->toPlainText(), QString::fromStdString(clipOf(editor, "t1").text));
}

TEST_F(ClipInspectorTest, TheTransitionSectionOffersJoinedClipsOnly) {
    // c2 starts at 4000, exactly where c1 ends on the same track, so the two are joined.
    editor.selectClip("c2");
    ClipTransitionInspector& section = effects().transition();
    ASSERT_TRUE(section.kindChoice().isEnabled());
    section.kindChoice().setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
    // sends it.
    emit section.kindChoice().activated(1);  // "Fondu croisé"
    // The kind is chosen without a duration, so 500 ms is what a new transition starts with.
    EXPECT_EQ(clipOf(editor, "c2").transition, (ClipTransition{"dissolve", 500}));
    ASSERT_NE(effects().transition().durationField(), nullptr);
    EXPECT_DOUBLE_EQ(effects().transition().durationField()->settings().maximum, 2.966);

    // c1 is the first clip on its track, with none before it to join, so the choice is closed and
    // no duration field is built.
    editor.selectClip("c1");
    EXPECT_FALSE(effects().transition().kindChoice().isEnabled());
    EXPECT_EQ(effects().transition().durationField(), nullptr);
}

TEST_F(ClipInspectorTest, TheMaskSectionShowsTheMaskAndRemovesIt) {
    TimelineClip c1 = clipOf(editor, "c1");
    ClipMask rounded;
    rounded.kind = "rounded";
    // The mask is set before the selection, so the panel is built with the controls of a rounded
    // mask.
    editor.applyThroughEditor(copyClipWith(c1, {.mask = rounded}));
    editor.selectClip("c1");
    MaskPanel* mask = effects().maskPanel();
    EXPECT_EQ(mask->statusText().text(), "rounded");
    ASSERT_NE(mask->roundingField(), nullptr);
    mask->invertBox()->click();
    EXPECT_TRUE(clipOf(editor, "c1").mask.inverted);
    // The panel is fetched again after the inversion and again after the removal, since an edit
    // can replace it.
    effects().maskPanel()->removeButton().click();
    EXPECT_EQ(clipOf(editor, "c1").mask, ClipMask{});
    EXPECT_EQ(effects().maskPanel()->statusText().text(), "Créer dans le moniteur");
    // The mask kind went from rounded to none, so the panel was rebuilt and has no invert box.
    EXPECT_EQ(effects().maskPanel()->invertBox(), nullptr);
}

TEST_F(ClipInspectorTest, KeyframeRowsFollowThePlayheadAndTheStripMovesADiamond) {
    editor.selectClip("c1");
    editor.viewOptions().setKeyframesShown(true);
    // The lambda looks the row up on every use, so no reference outlives an edit or a seek.
    const auto row = [&]() -> KeyframePropertyRow& { return parameters().propertyRows()->row("opacity"); };
    editor.preview().seekPreview(0);
    // The toggle makes the first keyframe at 0, the submit after it sets its value, and the submit
    // at 2000 makes the second: three edits, and the seek between them adds none.
    row().toggleButton().click();
    submit(row().field(), "0");
    editor.preview().seekPreview(2000);
    submit(row().field(), "100");
    EXPECT_EQ(undoSteps(), 3u);

    // On the keyframe at 2 s: filled diamond, its ease, previous only.
    EXPECT_EQ(row().toggleButton().text(), "◆");
    EXPECT_TRUE(row().easeList().isVisibleTo(&row()));
    // The keyframe at 2 s is the last one, so there is a previous to go to and no next.
    EXPECT_TRUE(row().previousButton().isEnabled());
    EXPECT_FALSE(row().nextButton().isEnabled());
    // The third entry of the list is hold. As with the transition list, activated has to be sent
    // by hand.
    row().easeList().setCurrentIndex(2);
    emit row().easeList().activated(2);
    EXPECT_EQ(clipOf(editor, "c1").animation.find("opacity")->view().back().ease, "hold");
    // Between the keyframes (the playhead notification alone refreshes the row).
    editor.preview().seekPreview(1000);
    EXPECT_EQ(row().toggleButton().text(), "◇");
    EXPECT_FALSE(row().easeList().isVisibleTo(&row()));
    // Opacity runs from 0 at 0 ms to 100 at 2000 ms under the first keyframe's ease, so halfway it
    // shows 50.
    EXPECT_DOUBLE_EQ(row().field().shownValue(), 50);  // the hold governs what follows 2 s
    // With the playhead between the two keyframes, previous lands on 0 and next, pressed from
    // there, lands on 2000.
    row().previousButton().click();
    EXPECT_EQ(editor.preview().position(), 0);
    row().nextButton().click();
    EXPECT_EQ(editor.preview().position(), 2000);

    // Dragging the diamond of 2 s towards 3 s moves the keyframe once, at the drop.
    KeyframeStrip& strip = row().strip();
    ASSERT_TRUE(strip.isVisibleTo(&row()));
    // The 7 is half of kDiamondSize, which aims the pointer at the middle of the diamond, and 8
    // lies within the bar's height of 18.
    const QPoint from(static_cast<int>(strip.diamondLeft(2000)) + 7, 8);
    const QPoint to(static_cast<int>(strip.diamondLeft(3000)) + 7, 8);
    QTest::mousePress(&strip, Qt::LeftButton, {}, from);
    // No button causes a move event, so the left one is listed only among those held down, which
    // marks this as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), strip.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&strip, &move);
    ASSERT_TRUE(strip.dragTarget());
    const std::int64_t dropped = *strip.dragTarget();
    // The target cannot be exact: 4000 ms on a bar narrower than the 360 pixel panel makes each
    // pixel worth more than 11 ms.
    EXPECT_NEAR(static_cast<double>(dropped), 3000, 30);
    EXPECT_EQ(undoSteps(), 4u);  // nothing yet
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, to);
    // The fifth step is the move; the fourth was the change of ease.
    EXPECT_EQ(undoSteps(), 5u);
    // Only the time changes: the keyframe keeps its value and its hold ease.
    EXPECT_EQ(clipOf(editor, "c1").animation.find("opacity")->view().back(),
              (Keyframe{dropped, 1.0, "hold"}));
    EXPECT_EQ(editor.preview().position(), dropped);
    // A tap on the bar beside the diamonds seeks without an edit.
    const int quarter = KeyframeStrip::kSideMargin + static_cast<int>(strip.innerWidth() / 4);
    // A quarter of the bar stands for a quarter of 4000 ms, so the playhead should land near 1000,
    // clear of both diamonds.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(quarter, 8));
    EXPECT_NEAR(static_cast<double>(editor.preview().position()), 1000, 30);
    EXPECT_EQ(undoSteps(), 5u);
}

}  // namespace
}  // namespace kavro
