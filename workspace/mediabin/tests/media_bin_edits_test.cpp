/*
 * Tests the bin's document edits, the listing of the open folder, and the actions that run through
 * an editor. The plain tests call edit functions on a document and compare the returned one with
 * the original, which stays as it was. The BinActions tests use an editor rig, where undo history,
 * the editing gate and the host's queued answers count too. Both kinds start from binParts(), so
 * the counts and list positions they expect hold only for its items, clips and folders in their
 * present order.
 */
#include "document/edit/media_bin_edits.h"

#include <gtest/gtest.h>

#include "document/format_error.h"
#include "document/tests/document_builders.h"
#include "document/uuid.h"
#include "media/testing/refusal.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/mediabin/media_bin_actions.h"
#include "workspace/mediabin/media_bin_contents.h"
#include "workspace/mediabin/tests/fake_media_bin_host.h"

namespace kavro {
namespace {

using test::asset;
using test::clip;
using testing::refusalOf;

// m1 used by three clips (two on V1, one on V2), s1 by none; folders f1 > f2 and f3 at the root;
// m2 and m3 in f1.
test::DocumentParts binParts() {
    test::DocumentParts parts;
    parts.assets = {asset("m1", 10000), asset("s1", 20000, ClipKind::audio), asset("m2", 3000),
                    asset("m3", 3000)};
    // Positions in the list just above: 2 is m2 and 3 is m3.
    parts.assets[2].folder = "f1";
    parts.assets[3].folder = "f1";
    parts.clips = {clip("c1", "m1", 0, 4000), clip("c2", "m1", 4000, 3000), clip("c3", "m1", 0, 2000, "v2")};
    parts.folders = {MediaFolder{"f1", "Rushes", ""}, MediaFolder{"f2", "Plans", "f1"},
                     MediaFolder{"f3", "Sons", ""}};
    return parts;
}

// The result refers into the document, so it must not outlive it. With a temporary document the
// field has to be read in the same expression, as the tests do.
const ProjectAsset& itemOf(const TimelineDocument& document, const std::string& id) {
    for (const auto& item : document.assets()) {
        if (item.id == id) return item;
    }
    // An unknown id ends the test with an exception instead of letting it compare the wrong item.
    throw std::out_of_range(id);
}

TEST(MediaBinEdits, RenameGoesThroughTheItemReader) {
    const TimelineDocument document = binParts().build();
    const TimelineDocument renamed = renameMediaItem(document, "m1", "Interview");
    EXPECT_EQ(itemOf(renamed, "m1").label, "Interview");
    // The other item and the clips are compared whole, to show that a new label touches nothing
    // but m1.
    EXPECT_EQ(itemOf(renamed, "s1"), itemOf(document, "s1"));
    EXPECT_EQ(renamed.clips(), document.clips());
    // The reader refuses a NUL in a label; the edit refuses with its message and nothing changes.
    EXPECT_NE(refusalOf([&] { renameMediaItem(document, "m1", std::string("a\0b", 3)); }), "no refusal");
}

TEST(MediaBinEdits, RemovingAnItemRemovesItsClipsThenTheItem) {
    const TimelineDocument document = binParts().build();
    const TimelineDocument removed = removeAssetEdit(document, "m1");
    // The three clips of binParts() all use m1, so none is left, while s1, m2 and m3 stay.
    EXPECT_EQ(removed.clips().size(), 0u);
    EXPECT_EQ(removed.assets().size(), 3u);
    // Counted in the original document, which still has its clips after the removal.
    EXPECT_EQ(clipsUsingItem(document, "m1"), 3u);
    EXPECT_EQ(clipsUsingItem(document, "s1"), 0u);

    auto parts = binParts();
    // One locked track is enough to refuse the whole removal, though c1 and c2 lie on V1.
    parts.tracks[1].locked = true;  // V2 holds c3
    EXPECT_EQ(refusalOf([&] { removeAssetEdit(parts.build(), "m1"); }),
              "Ce média est utilisé sur une piste verrouillée.");
}

TEST(MediaBinEdits, MovingToTheRootWhereItIsChangesNothing) {
    const TimelineDocument document = binParts().build();
    // An empty folder id stands for the root, where m1 already is.
    EXPECT_EQ(moveAssetToFolderEdit(document, "m1", ""), document);
    EXPECT_EQ(itemOf(moveAssetToFolderEdit(document, "m1", "f2"), "m1").folder, "f2");
    // Accepts whatever message the refusal carries; only its absence would fail.
    EXPECT_NE(refusalOf([&] { moveAssetToFolderEdit(document, "m1", "gone"); }), "no refusal");
}

TEST(MediaBinEdits, FoldersAreAddedRenamedAndRemovedKeepingTheirContent) {
    const TimelineDocument document = binParts().build();
    const TimelineDocument added = addMediaFolder(document, "f1");
    // The new folder is appended after f1, f2 and f3, hence position 3.
    const MediaFolder& folder = added.folders()[3];
    // The id is made afresh on each call, so only its form can be tested.
    EXPECT_TRUE(isLowerCaseUuidV4(folder.id));
    EXPECT_EQ(folder.label, "Nouveau dossier");
    EXPECT_EQ(folder.parent, "f1");

    EXPECT_EQ(renameMediaFolder(document, "f1", "  Tournage \n").folders()[0],
              (MediaFolder{"f1", "Tournage", ""}));

    // f1 holds m2, m3 and f2: all three go to f1's parent, the root.
    const TimelineDocument removed = removeMediaFolder(document, "f1");
    EXPECT_EQ(removed.folders().size(), 2u);
    // f2 moves up to position 0 as f1 leaves the list, and its parent changes from f1 to the root.
    EXPECT_EQ(removed.folders()[0], (MediaFolder{"f2", "Plans", ""}));
    EXPECT_EQ(itemOf(removed, "m2").folder, "");
    EXPECT_EQ(itemOf(removed, "m3").folder, "");
    EXPECT_EQ(removed.assets().size(), 4u);
    // Unlike a move into an unknown folder, which is tested by its refusal, this must raise
    // exactly this exception type.
    EXPECT_THROW(removeMediaFolder(document, "gone"), std::out_of_range);
}

TEST(MediaBinContents, TheOpenFolderShowsItsFoldersAndItemsInDocumentOrder) {
    const TimelineDocument document = binParts().build();
    const MediaBinContents root = mediaBinContents(document, "");
    EXPECT_EQ(root.title(), "Tous les médias");
    // f2 is not listed, as it lies in f1: only direct children show.
    ASSERT_EQ(root.folders.size(), 2u);
    EXPECT_EQ(root.folders[0].id, "f1");
    EXPECT_EQ(root.folders[1].id, "f3");
    // These are m1 and s1; m2 and m3 lie in f1.
    ASSERT_EQ(root.items.size(), 2u);
    EXPECT_EQ(root.items[0].id, "m1");

    const MediaBinContents rushes = mediaBinContents(document, "f1");
    EXPECT_EQ(rushes.title(), "Rushes");
    EXPECT_EQ(rushes.items.size(), 2u);
    EXPECT_EQ(rushes.folders.size(), 1u);
    // A folder that is gone shows the root.
    EXPECT_EQ(mediaBinContents(document, "gone").title(), "Tous les médias");
    EXPECT_EQ(mediaBinContents(document, "gone").items.size(), 2u);
}

// Through the editor's gate: each change of the bin is one edit, undone in one step.
class BinActions : public ::testing::Test {
protected:
    test::EditorRig rig{binParts().build()};
    EditorController& editor() { return *rig.editor; }
    // Refers to the session's current document, so a test that compares states copies it first, as
    // the tests do with before.
    const TimelineDocument& document() { return rig.session->document(); }
    std::shared_ptr<test::FakeMediaBinHost> host = std::make_shared<test::FakeMediaBinHost>();
};

TEST_F(BinActions, RemovingAFolderWithContentUndoesInOneStep) {
    const TimelineDocument before = document();
    // f1 holds two items and a subfolder, so this one edit changes items and folders together, and
    // a single undo has to bring back both.
    EXPECT_EQ(removeMediaFolderFromBin(editor(), "f1"), EditOutcome::committed);
    EXPECT_EQ(document().folders().size(), 2u);
    editor().undoEdit();
    EXPECT_EQ(document(), before);
}

TEST_F(BinActions, ANewFolderGoesUnderTheOpenFolderOrTheRootWhenThatIsGone) {
    openMediaFolder(editor(), "f3");
    const auto inside = createMediaFolderInBin(editor());
    ASSERT_TRUE(inside);
    EXPECT_EQ(document().folders()[3].parent, "f3");
    EXPECT_EQ(document().folders()[3].id, *inside);
    // The id is accepted although no folder has it; the fallback to the root happens when the new
    // folder is created.
    openMediaFolder(editor(), "gone");
    createMediaFolderInBin(editor());
    EXPECT_EQ(document().folders()[4].parent, "");
    // A read-only session yields no id, which is how the caller learns that nothing was created.
    rig.session->setReadOnly(true);
    EXPECT_FALSE(createMediaFolderInBin(editor()));
}

TEST_F(BinActions, FolderRenameTrimsAndIgnoresABlankOrUnchangedName) {
    EXPECT_FALSE(renamesMediaFolder(document(), "f3", "  "));
    // The comparison is made after trimming, so this equals the present label of f3.
    EXPECT_FALSE(renamesMediaFolder(document(), "f3", " Sons "));
    EXPECT_TRUE(renamesMediaFolder(document(), "f3", " Musique "));
    EXPECT_EQ(renameMediaFolder(document(), "f3", " Musique ").folders()[2].label, "Musique");
}

TEST_F(BinActions, TheParentOfATopLevelFolderIsTheRoot) {
    // Starts two levels down so that both steps are seen, f2 to f1 and then f1 to the root.
    openMediaFolder(editor(), "f2");
    openParentFolder(editor());
    EXPECT_EQ(editor().openFolderId(), "f1");
    openParentFolder(editor());
    EXPECT_EQ(editor().openFolderId(), "");
}

TEST_F(BinActions, RemoveAsksOnlyWhenClipsUseTheItem) {
    host->confirmAnswers = {false};
    handleMediaItemMenuChoice(editor(), host, itemOf(document(), "m1"), "!remove");
    // The question carries the number of clips that would go, here c1, c2 and c3. Answering no
    // keeps all four items.
    EXPECT_EQ(host->confirmations, std::vector<std::size_t>{3});
    EXPECT_EQ(document().assets().size(), 4u);

    host->confirmAnswers = {true};
    handleMediaItemMenuChoice(editor(), host, itemOf(document(), "m1"), "!remove");
    EXPECT_EQ(document().assets().size(), 3u);
    EXPECT_EQ(document().clips().size(), 0u);

    // No answer is left in the queue and the fake would then say no, so the removal itself also
    // shows that nothing was asked.
    handleMediaItemMenuChoice(editor(), host, itemOf(document(), "s1"), "!remove");
    EXPECT_EQ(host->confirmations.size(), 2u) << "an unused item is removed without asking";
    EXPECT_EQ(document().assets().size(), 2u);
    // One undo brings back s1 alone, from 2 items to 3; the removal of m1 is a step of its own.
    editor().undoEdit();
    EXPECT_EQ(document().assets().size(), 3u);
}

TEST_F(BinActions, RenameAsksWithTheLabelAndCancelChangesNothing) {
    const TimelineDocument before = document();
    // Taken in order: the first call is cancelled, the second gets the new name.
    host->textAnswers = {std::nullopt, QStringLiteral("Interview")};
    handleMediaItemMenuChoice(editor(), host, itemOf(document(), "m1"), "!rename");
    EXPECT_EQ(document(), before);
    handleMediaItemMenuChoice(editor(), host, itemOf(document(), "m1"), "!rename");
    EXPECT_EQ(itemOf(document(), "m1").label, "Interview");
    ASSERT_EQ(host->prompts.size(), 2u);
    // The prompt opens with the item's present label, which here is the one the asset() builder
    // gave it.
    EXPECT_EQ(host->prompts[0],
              std::make_pair(QStringLiteral("Renommer le média"), QStringLiteral("media m1")));
}

TEST_F(BinActions, AnyOtherChoiceMovesTheItemToThatFolder) {
    // A choice that is not one of the commands, such as "!rename" or "!remove", is read as a
    // folder id, the empty one being the root.
    handleMediaItemMenuChoice(editor(), host, itemOf(document(), "m1"), "f2");
    EXPECT_EQ(itemOf(document(), "m1").folder, "f2");
    handleMediaItemMenuChoice(editor(), host, itemOf(document(), "m1"), "");
    EXPECT_EQ(itemOf(document(), "m1").folder, "");
    // The item is back where it began, yet each move stays a separate undo step.
    EXPECT_EQ(rig.session->undoStack().size(), 2u);
}

TEST_F(BinActions, EditsWhileEditingIsNotAllowedAreIgnored) {
    const TimelineDocument before = document();
    editor().setExporting(true);
    // Item and folder both exist, so the ignored outcome comes from the export and not from the
    // arguments.
    EXPECT_EQ(moveAssetToFolder(editor(), "m1", "f1"), EditOutcome::ignored);
    EXPECT_EQ(removeMediaFromProject(editor(), "s1"), EditOutcome::ignored);
    EXPECT_EQ(document(), before);
}

TEST_F(BinActions, PlacingFromTheBinUsesTheFirstUnlockedTrackOfTheKindAtThePlayhead) {
    editor().preview().setPosition(5000);
    placeBinItemOnTimeline(editor(), itemOf(document(), "s1"));
    // The new clip is expected at the end of the list.
    const TimelineClip& placed = document().clips()[document().clips().size() - 1];
    EXPECT_EQ(placed.assetId, "s1");
    EXPECT_EQ(placed.trackId, "a1");
    // Compared with the position the preview reports rather than with 5000, so the test holds
    // whatever the preview makes of the request.
    EXPECT_EQ(placed.atMs, editor().preview().position());

    auto parts = binParts();
    // Positions 2 and 3 are the audio tracks; with both locked, a sound has nowhere to go.
    parts.tracks[2].locked = true;
    parts.tracks[3].locked = true;
    // The locks must be in the parts before the document is built, so this case needs a rig of its
    // own beside the fixture's.
    test::EditorRig locked(parts.build());
    const TimelineDocument before = locked.session->document();
    placeBinItemOnTimeline(*locked.editor, itemOf(before, "s1"));
    EXPECT_EQ(locked.session->document(), before) << "every audio track is locked";
}

}  // namespace
}  // namespace kavro
