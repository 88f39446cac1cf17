/*
 * Checks which files checkRelinkTarget accepts as a replacement for a document's media item. Each
 * test builds a small document in memory, generates a real file with ffmpeg in the fixture's
 * folder, and compares the refusal text, where "no refusal" means accepted. The file must match
 * the item's kind and reach the end of the clips that use it.
 */
#include "media/probe/relink_media.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "document/format_error.h"
#include "document/tests/document_builders.h"
#include "media/probe/create_asset_from_file.h"
#include "media/testing/generated_media.h"
#include "media/testing/refusal.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using testing::refusalOf;

using testing::await;

class Relink : public ::testing::Test {
protected:
    // A document whose item "m1" of `kind` is used by a clip up to `usedUntilMs` of its source.
    static TimelineDocument usingItemUntil(std::int64_t usedUntilMs, ClipKind kind = ClipKind::video) {
        test::DocumentParts parts;
        // The item claims 60 s, far more than the generated files last, so the tests show that the
        // clips' use counts and not the item's old length.
        parts.assets = {test::asset("m1", 60'000, kind)};
        parts.clips = {test::clip("c1", "m1", 0, usedUntilMs, kind == ClipKind::audio ? "a1" : "v1", kind)};
        return parts.build();
    }
    // Deleted with the fixture, so each test starts with an empty folder.
    QTemporaryDir folder_;
};

TEST_F(Relink, TheNewFileMustCoverEveryClipOfTheItem) {
    const QString clip = testing::makeVideoWithSound(folder_.path(), "new.mp4", 2.0);
    // The encoded length may differ slightly from the 2.0 s asked for, so the limit is taken from
    // the measured value.
    const std::int64_t length = await(createAssetFromFile(clip, "x")).durationMs;
    const TimelineDocument document = usingItemUntil(length);
    const ProjectAsset& item = document.assets()[0];
    EXPECT_EQ(refusalOf(checkRelinkTarget(document, item, clip)), "no refusal");
    // One millisecond past the end is enough to refuse. The item comes from the first document,
    // but both call it "m1".
    EXPECT_EQ(refusalOf(checkRelinkTarget(usingItemUntil(length + 1), item, clip)),
              "Le média est trop court ou d’un type différent.");
}

TEST_F(Relink, TheNewFileMustBeOfTheSameKind) {
    const TimelineDocument document = usingItemUntil(500);
    const ProjectAsset& item = document.assets()[0];
    // The clip needs 500 ms and the tone lasts 2 s, so the kind alone causes this refusal.
    EXPECT_EQ(
        refusalOf(checkRelinkTarget(document, item, testing::makeTone(folder_.path(), "tone.wav", 2.0))),
        "Le média est trop court ou d’un type différent.");
    EXPECT_EQ(refusalOf(checkRelinkTarget(document, item, testing::makeStillImage(folder_.path()))),
              "Le média est trop court ou d’un type différent.");
    const TimelineDocument sound = usingItemUntil(500, ClipKind::audio);
    EXPECT_EQ(refusalOf(checkRelinkTarget(sound, sound.assets()[0],
                                          testing::makeTone(folder_.path(), "tone.mp3", 2.0))),
              "no refusal");
}

TEST_F(Relink, AnUnusedItemTakesAnyFileOfItsKind) {
    test::DocumentParts parts;
    parts.assets = {test::asset("m1", 60'000)};
    const TimelineDocument document = parts.build();
    // The file lasts 2 s against the item's 60 s, which is accepted because no clip needs any of
    // it.
    EXPECT_EQ(refusalOf(checkRelinkTarget(document, document.assets()[0],
                                          testing::makeVideoWithoutSound(folder_.path()))),
              "no refusal");
}

TEST_F(Relink, AnUnreadableFileKeepsItsOwnRefusal) {
    const TimelineDocument document = usingItemUntil(500);
    // This file is never created; the reading failure must come through instead of the message
    // about length or kind.
    EXPECT_EQ(refusalOf(checkRelinkTarget(document, document.assets()[0], folder_.filePath("gone.mp4"))),
              "Média illisible.");
}

}  // namespace
}  // namespace kavro
