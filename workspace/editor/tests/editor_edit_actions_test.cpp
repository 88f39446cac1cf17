/*
 * Calls the editing actions and checks the outcome each returns and what the session's document
 * then holds. An action takes what it needs from the controller, such as the selected clip or gap,
 * the playhead, the tool or the default transition, and makes its change through it. In these
 * tests a refused edit leaves a message in the status, while an ignored one was not attempted or
 * met a closed gate. Clips are often checked by list index, so the order in which a test lists
 * them matters.
 */
#include "workspace/editor/editor_edit_actions.h"

#include <gtest/gtest.h>

#include "workspace/editor/tests/editor_test_rig.h"

namespace kavro {
namespace {

using test::clip;

// c1 0-2000 and c2 5000-6000 on V1: a 3 s gap between them.
TimelineDocument gapDocument() {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 10000)};
    // c3 covers 2000-4000 on V2, which is what keeps the V1 gap from 2000 to 5000 from being
    // closed.
    parts.clips = {clip("c1", "m1", 0, 2000), clip("c2", "m1", 5000, 1000),
                   clip("c3", "m1", 2000, 2000, "v2")};
    return parts.build();
}

TEST(CloseGap, ClearsTheSelectionOnlyWhenTheGapWasClosed) {
    test::EditorRig rig(gapDocument());
    EditorController& editor = *rig.editor;
    const TimelineGap gap{"v1", 2000, 5000};
    editor.viewOptions().setSelectedGap(gap);
    EXPECT_EQ(closeGap(editor), EditOutcome::refused);  // c3 on V2 sits inside the gap
    EXPECT_EQ(
        editor.statusMessage(),
        QStringLiteral("Un clip d’une autre piste occupe ce vide : déplacez-le avant de supprimer le vide."));
    EXPECT_EQ(editor.viewOptions().selectedGap(), gap);

    editor.applyEditCommand([](const TimelineDocument& d) { return removeClipById(d, "c3"); });
    editor.viewOptions().setSelectedGap(gap);
    // Exporting shuts the edit gate, so a call that would otherwise succeed by now changes
    // nothing.
    editor.setExporting(true);
    EXPECT_EQ(closeGap(editor), EditOutcome::ignored);  // the gate ignored it: no message, yet not closed
    EXPECT_EQ(editor.viewOptions().selectedGap(), gap);
    editor.setExporting(false);

    EXPECT_EQ(closeGap(editor), EditOutcome::committed);
    EXPECT_FALSE(editor.viewOptions().selectedGap());
    EXPECT_EQ(rig.session->document().clips()[1].atMs, 2000);
}

TEST(CloseGap, AStaleSelectionIsRefusedWithTheGenericMessage) {
    test::EditorRig rig(gapDocument());
    // c1 fills 0-2000, so a gap starting at 1000 does not match the timeline.
    const TimelineGap stale{"v1", 1000, 5000};
    rig.editor->viewOptions().setSelectedGap(stale);
    const TimelineDocument before = rig.session->document();
    EXPECT_EQ(closeGap(*rig.editor), EditOutcome::refused);
    EXPECT_EQ(rig.editor->statusMessage(), EditorController::kGenericRefusal);
    EXPECT_EQ(rig.session->document(), before);
    // A gap passed in is used instead of the selected one. This one does exist, but c3 blocks it,
    // and the selection stays as it was.
    EXPECT_EQ(closeGap(*rig.editor, TimelineGap{"v1", 2000, 5000}), EditOutcome::refused);
    EXPECT_EQ(rig.editor->viewOptions().selectedGap(), stale);
    rig.editor->viewOptions().setSelectedGap(std::nullopt);
    EXPECT_EQ(closeGap(*rig.editor), EditOutcome::ignored);
}

TEST(SplitAndDeleteActions, NeedASelectionAndUseThePlayhead) {
    test::EditorRig rig(gapDocument());
    EditorController& editor = *rig.editor;
    EXPECT_EQ(splitSelectedClipAtPlayhead(editor), EditOutcome::refused);
    EXPECT_EQ(editor.statusMessage(),
              QStringLiteral("Sélectionnez d’abord une vidéo dans la timeline, puis placez la "
                             "tête de lecture à l’intérieur du clip."));
    EXPECT_EQ(deleteSelectedClip(editor), EditOutcome::refused);
    EXPECT_EQ(editor.statusMessage(),
              QStringLiteral("Sélectionnez d’abord le clip ou le texte à supprimer."));
    editor.selectClip("c1");
    editor.preview().setPosition(1000);
    EXPECT_EQ(splitSelectedClipAtPlayhead(editor), EditOutcome::committed);
    EXPECT_EQ(rig.session->document().clips().size(), 4u);
    // The playhead now sits on the cut between the two halves, and a clip's edge does not count as
    // inside it.
    EXPECT_EQ(splitAllClipsAtPlayhead(editor), EditOutcome::refused);
    EXPECT_EQ(editor.statusMessage(),
              QStringLiteral("Placez la tête de lecture à l’intérieur des clips à scinder."));
    EXPECT_EQ(deleteSelectedClip(editor), EditOutcome::committed);
    EXPECT_EQ(rig.session->document().clips().size(), 3u);
}

TEST(RazorTap, SelectsTheTileFirstWhateverTheOutcome) {
    test::EditorRig rig(gapDocument());
    // The cut fails, yet c2 ends up selected: the selection does not depend on the result.
    EXPECT_EQ(onClipTileRazorTap(*rig.editor, "c2", 10, false), EditOutcome::refused);
    EXPECT_EQ(rig.editor->selectedClipId(), std::optional<std::string>("c2"));
    EXPECT_EQ(onClipTileRazorTap(*rig.editor, "c1", 1000, true), EditOutcome::committed);
    EXPECT_EQ(rig.session->document().clips().size(), 4u);  // only c1 lies under 1000 ms
}

TEST(TrimActions, FollowTheTimelineTool) {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 10000)};
    parts.clips = {clip("a", "m1", 0, 3000), clip("b", "m1", 3000, 3000), clip("lonely", "m1", 8000, 1000)};
    // b uses 1000-4000 of its media, so it keeps its 3000 ms length and has spare source before
    // its first frame.
    parts.clips[1].startMs = 1000;
    parts.clips[1].endMs = 4000;
    test::EditorRig rig(parts.build());
    EditorController& editor = *rig.editor;
    EXPECT_EQ(onClipTileRollOrRippleTrim(editor, "b", true, 500), EditOutcome::ignored);
    editor.setTimelineTool(TimelineTool::rolling);
    EXPECT_EQ(onClipTileRollOrRippleTrim(editor, "b", true, 500), EditOutcome::committed);
    // Rolling moves the cut between a and b by 500, from 3000 to 3500.
    EXPECT_EQ(rig.session->document().clips()[1].atMs, 3500);
    EXPECT_EQ(onClipTileRollOrRippleTrim(editor, "lonely", true, 500), EditOutcome::refused);
    EXPECT_EQ(
        editor.statusMessage(),
        QStringLiteral("Aucun clip joint à gauche. Placez deux clips bord à bord pour le montage compensé."));
    editor.setTimelineTool(TimelineTool::ripple);
    EXPECT_EQ(onClipTileRollOrRippleTrim(editor, "a", false, -1000), EditOutcome::committed);
    // Ripple shortens a by 1000 and pulls b along with it, from 3500 to 2500.
    EXPECT_EQ(rig.session->document().clips()[1].atMs, 2500);
    // A 1000 ms clip of a 10000 ms media has at most 9000 ms to slip by, so 9001 is one too many.
    EXPECT_EQ(onClipTileSlip(editor, "lonely", 9001), EditOutcome::refused);
    EXPECT_EQ(editor.statusMessage(), QStringLiteral("Poignées source insuffisantes."));
}

TEST(EdgeActions, UseTheDefaultTransition) {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 10000)};
    parts.clips = {clip("a", "m1", 0, 2000), clip("b", "m1", 2000, 2000)};
    test::EditorRig rig(parts.build());
    rig.editor->transitionPreferences().setDefaultTransition({QStringLiteral("dip"), 400});
    EXPECT_EQ(onClipTileTransitionDrop(*rig.editor, "b", true, "slide"), EditOutcome::committed);
    // The kind comes from the drop, the length from the default of 400.
    EXPECT_EQ(rig.session->document().clips()[1].transition, (ClipTransition{"slide", 400}));
    EXPECT_EQ(onClipTileFadeHandle(*rig.editor, "a", false, 600), EditOutcome::committed);
    // The fade at a's right edge belongs to the same cut, which is stored on b, the clip after it.
    // Here the kind is the default dip and the length comes from the handle.
    EXPECT_EQ(rig.session->document().clips()[1].transition, (ClipTransition{"dip", 600}));
}

TEST(PlacementActions, PlaceMoveAndWriteText) {
    test::EditorRig rig(gapDocument());
    EditorController& editor = *rig.editor;
    EXPECT_EQ(placeAssetOnTrack(editor, "m1", "v2", 0), EditOutcome::committed);
    // The 10000 ms media does not fit before c3, which starts at 2000 on V2, so it lands at c3's
    // end, 4000.
    EXPECT_EQ(rig.session->document().clips()[3].atMs, 4000);
    EXPECT_EQ(moveDroppedClip(editor, "c2", "v1", 2500), EditOutcome::committed);
    EXPECT_EQ(rig.session->document().clips()[1].atMs, 2500);
    EXPECT_EQ(placeAssetOnTrack(editor, "missing", "v2", 0), EditOutcome::refused);
    EXPECT_EQ(editor.statusMessage(), EditorController::kGenericRefusal);
    editor.preview().setPosition(3000);
    EXPECT_EQ(addTextClipEdit(editor), EditOutcome::committed);
    EXPECT_EQ(rig.session->document().clips()[4].text, "Votre texte");
}

TEST(SpeedChangeEdit, TheRenderedItemTellsWhetherTheEditWentThrough) {
    test::EditorRig rig(gapDocument());
    const ProjectAsset item = test::asset("fast", 1000);
    EXPECT_FALSE(holdsSpeedMediaItem(rig.session->document(), item));
    EXPECT_EQ(rig.editor->applyEditCommand(speedChangeEdit("c1", item, 2.0)), EditOutcome::committed);
    EXPECT_TRUE(holdsSpeedMediaItem(rig.session->document(), item));
    // c1 held 2000 ms; at double speed it plays the 1000 ms rendered item to its end.
    EXPECT_EQ(rig.session->document().clips()[0].endMs, 1000);
}

}  // namespace
}  // namespace kavro
