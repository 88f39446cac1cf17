/*
 * Runs the inspector's keyframe actions on a real editor controller and checks what they leave in
 * the document, the playhead, the undo stack and the status message. Keyframe times count in the
 * clip's source and the playhead counts on the timeline, so the expected positions come from the
 * clip's place plus the keyframe time less the clip's start. Seeks must not touch the undo stack,
 * while a committed edit adds one step. The channel display test needs no editor and only checks a
 * table.
 */
#include <gtest/gtest.h>

#include "document/edit/clip_keyframes.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/inspector/channel_display.h"
#include "workspace/inspector/keyframe_row_actions.h"
#include "workspace/inspector/keyframe_strip_actions.h"

namespace kavro {
namespace {

// The keyframes go through `validateKeyframes`, so the test clip carries its animation in the form
// that function returns.
ClipAnimation channelWith(const std::string& channel, std::vector<Keyframe> keyframes) {
    return validateKeyframes({AnimationChannel{channel, ImmutableVector<Keyframe>(std::move(keyframes))}});
}

// "c1" at 0 .. 4000; "k" shows source 1000 .. 3000 at 5000 on the timeline, with opacity keyframes at 1000,
// 2000 and 3000.
TimelineDocument stripDocument() {
    test::DocumentParts parts = test::simpleParts();
    TimelineClip animated = test::clip("k", "m1", 5000, 2000);
    // Start and end stay 2000 ms apart, matching the length given to the builder. Source time t
    // then lies at 5000 + (t - 1000) on the timeline, so the keyframe at 2000 is found at 6000.
    animated.startMs = 1000;
    animated.endMs = 3000;
    animated.animation = channelWith("opacity", {{1000, 0.0}, {2000, 0.5, "smooth"}, {3000, 1.0}});
    parts.clips = {test::clip("c1", "m1", 0, 4000), animated};
    return parts.build();
}

// Searches the current document on every call, so a check made after an edit sees the new state.
// An unknown id throws and fails the test.
const TimelineClip& clipOf(const EditorController& editor, const std::string& id) {
    for (const TimelineClip& clip : editor.session().document().clips())
        if (clip.id == id) return clip;
    throw std::out_of_range(id);
}

TEST(ChannelDisplay, UnitsFactorsAndRangesOfTheFiveRows) {
    struct Case {
        const char* channel;
        QString fieldLabel;
        double factor, minimum, maximum;
    } cases[] = {
        {"x", "Position X px", 1920, -3840, 5760}, {"y", "Position Y px", 1080, -2160, 3240},
        {"scale", "Échelle %", 100, 1, 500},       {"rotation", "Rotation ° °", 1, -3600, 3600},
        {"opacity", "Opacité %", 100, 0, 100},
    };
    // The loop indexes the displays by case number, so a differing count must stop the test first.
    ASSERT_EQ(channelDisplays().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ChannelDisplay& display = channelDisplays()[i];
        EXPECT_EQ(display.channel, cases[i].channel);
        EXPECT_EQ(display.fieldLabel(), cases[i].fieldLabel);
        EXPECT_DOUBLE_EQ(display.factor, cases[i].factor);
        EXPECT_DOUBLE_EQ(display.minimum, cases[i].minimum) << cases[i].channel;
        EXPECT_DOUBLE_EQ(display.maximum, cases[i].maximum) << cases[i].channel;
    }
}

class KeyframeActionsTest : public ::testing::Test {
protected:
    // `rig` has to be declared before `editor`, which refers into it. Each test gets a new fixture
    // and so starts with an empty undo stack.
    test::EditorRig rig{stripDocument()};
    EditorController& editor = *rig.editor;
    std::size_t undoSteps() const { return editor.session().undoStack().size(); }
};

// The search is strict on both sides. Playhead 6500 is source 2500, between the keyframes at 2000
// and 3000, which lie at 6000 and 7000. At playhead 1000 the time is taken as the clip's start,
// 1000; the keyframe there does not count as a next one, so the seek goes to 2000, shown at 6000.
TEST_F(KeyframeActionsTest, NeighbourSeeksLandOnTheKeyframesTimelinePlace) {
    struct Case {
        std::int64_t playhead;
        bool forward;
        std::int64_t landsAt;
    } cases[] = {
        {6500, false, 6000}, {6500, true, 7000}, {5000, false, 5000},  // nothing before the first
        {7000, true, 7000},  {1000, true, 6000},                       // before the clip: kt is its start
    };
    for (const Case& c : cases) {
        editor.preview().seekPreview(c.playhead);
        seekToNeighbourKeyframe(editor, clipOf(editor, "k"), "opacity", c.forward);
        EXPECT_EQ(editor.preview().position(), c.landsAt) << c.playhead << " " << c.forward;
    }
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(KeyframeActionsTest, RowEditsAreOneUndoStepEachOnTheSelectedClip) {
    EXPECT_EQ(toggleKeyframeAtPlayhead(editor, "opacity"), EditOutcome::ignored);  // nothing selected
    editor.selectClip("c1");
    editor.preview().seekPreview(1000);
    // With no keyframes on "x", the value goes into the clip's own field and no animation is
    // created.
    EXPECT_EQ(setChannelValueAtPlayhead(editor, "x", 1.0), EditOutcome::committed);
    EXPECT_DOUBLE_EQ(clipOf(editor, "c1").x, 1.0);
    EXPECT_EQ(clipOf(editor, "c1").animation.find("x"), nullptr);
    // The new keyframe takes the value the clip has at that moment, 1.0, with a linear ease.
    EXPECT_EQ(toggleKeyframeAtPlayhead(editor, "x"), EditOutcome::committed);
    EXPECT_EQ(keyframeOf(clipOf(editor, "c1"), "x", 1000), (Keyframe{1000, 1.0, "linear"}));
    editor.preview().seekPreview(3000);
    // The channel now has a keyframe, so the same call that wrote the field before inserts a
    // second keyframe at the playhead.
    EXPECT_EQ(setChannelValueAtPlayhead(editor, "x", 0.25), EditOutcome::committed);
    EXPECT_EQ(keyframeOf(clipOf(editor, "c1"), "x", 3000), (Keyframe{3000, 0.25, "linear"}));
    // No time is passed; the playhead is still at 3000, and the keyframe there is the one that
    // changes.
    EXPECT_EQ(setKeyframeEase(editor, clipOf(editor, "c1"), "x", "hold"), EditOutcome::committed);
    EXPECT_EQ(keyframeOf(clipOf(editor, "c1"), "x", 3000)->ease, "hold");
    // Four committed edits make four steps; the ignored call at the top added none.
    EXPECT_EQ(undoSteps(), 4u);
    editor.undoEdit();
    EXPECT_EQ(keyframeOf(clipOf(editor, "c1"), "x", 3000)->ease, "linear");
}

// The strip's 200 px cover 2000 ms, so one pixel is 10 ms: x = 50 seeks to 5500 and 100.4 to 6004.
// Positions beyond either end are held to the clip's edges.
TEST_F(KeyframeActionsTest, TheTwoHundredPixelStrip) {
    const TimelineClip& strip = clipOf(editor, "k");
    EXPECT_DOUBLE_EQ(stripXOf(strip, 2000, 200) - 7, 93);
    struct Case {
        double x;
        std::int64_t seeksTo;
    } cases[] = {{50, 5500}, {200, 7000}, {0, 5000}, {-30, 5000}, {260, 7000}, {100.4, 6004}};
    for (const Case& c : cases) {
        seekStripAt(editor, strip, c.x, 200);
        EXPECT_EQ(editor.preview().position(), c.seeksTo) << c.x;
    }
}

TEST_F(KeyframeActionsTest, DroppingADiamondMovesItsKeyframeOrIsRefusedOnATakenTime) {
    // This is a copy, because it is compared with the clip after the refused drop.
    const TimelineClip strip = clipOf(editor, "k");
    editor.preview().seekPreview(5000);
    // A drop on the keyframe's own time, or one with no keyframe picked up, is ignored and must
    // not seek.
    EXPECT_EQ(moveKeyframeMarker(editor, strip, "opacity", 2000, 2000), EditOutcome::ignored);
    EXPECT_EQ(moveKeyframeMarker(editor, strip, "opacity", std::nullopt, 2500), EditOutcome::ignored);
    EXPECT_EQ(editor.preview().position(), 5000);  // no seek either

    EXPECT_EQ(moveKeyframeMarker(editor, strip, "opacity", 2000, 3000), EditOutcome::refused);
    EXPECT_EQ(editor.statusMessage(), "Une image clé existe déjà à cet instant.");
    EXPECT_EQ(clipOf(editor, "k"), strip);
    EXPECT_EQ(undoSteps(), 0u);

    // The keyframe keeps its value and ease, and the playhead follows it to 5000 + (2400 - 1000) =
    // 6400. The seek adds no undo step of its own.
    EXPECT_EQ(moveKeyframeMarker(editor, strip, "opacity", 2000, 2400), EditOutcome::committed);
    EXPECT_EQ(keyframeOf(clipOf(editor, "k"), "opacity", 2400), (Keyframe{2400, 0.5, "smooth"}));
    EXPECT_EQ(editor.preview().position(), 6400);
    EXPECT_EQ(undoSteps(), 1u);
}

}  // namespace
}  // namespace kavro
