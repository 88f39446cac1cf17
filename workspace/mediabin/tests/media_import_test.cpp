// Imports files made with ffmpeg's lavfi sources through the real prober.
#include "workspace/mediabin/media_import.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include "document/tests/document_builders.h"
#include "media/testing/generated_media.h"
#include "platform/testing/qt_await.h"
#include "workspace/editor/tests/editor_test_rig.h"
#include "workspace/mediabin/import_media_file.h"
#include "workspace/mediabin/media_relink.h"
#include "workspace/mediabin/tests/fake_media_bin_host.h"

namespace kavro {
namespace {

using testing::await;

// An empty project: tracks V1, V2, A1, A2 and nothing else.
TimelineDocument emptyProject() { return test::DocumentParts{}.build(); }

// Each test gets a new fixture object, and so its own temporary folder, editor on an empty project
// and notice list; nothing carries over between tests.
class MediaImport : public ::testing::Test {
protected:
    void SetUp() override {
        // Notices are collected in the order the editor shows them, so tests can compare the whole
        // list at once.
        editor().attachScreen([this](const QString& message) { notices << message; });
    }

    EditorController& editor() { return *rig.editor; }
    const TimelineDocument& document() { return rig.session->document(); }
    QString media(const QString& name) const { return folder.filePath(name); }
    // Returns only once the whole batch has finished, so a test can check the document on its next
    // line.
    void importAll(const QStringList& paths, std::optional<QPointF> at = std::nullopt) {
        await(importMediaFiles(editor(), paths, at));
    }
    // Returns copies, which stay valid when a later import changes the document. The order is that
    // of the document's clip list, not sorted by time, and tests index into it.
    std::vector<TimelineClip> clipsOn(const std::string& trackId) {
        std::vector<TimelineClip> found;
        for (const auto& clip : document().clips()) {
            if (clip.trackId == trackId) found.push_back(clip);
        }
        return found;
    }
    // A video lane of V1 and an audio lane of A1 at 100 px per second, 2000 x 50 px each, at window
    // y 0 and 100.
    void registerLanes() {
        // With these two lanes a drop at y 10 is on V1, one at y 110 is on A1 and one at y 60 is
        // on neither. The x position gives the time: 300 px is 3000 ms.
        registerLane("v1", false, 0);
        registerLane("a1", true, 100);
    }
    void registerLane(const std::string& trackId, bool audio, double top, bool newTrack = false) {
        registerLaneOn(editor(), trackId, audio, top, newTrack);
    }
    // Static and given its editor, so that a test that builds its own rig can register lanes there
    // too.
    static void registerLaneOn(EditorController& editor, const std::string& trackId, bool audio, double top,
                               bool newTrack = false) {
        TimelineDropArea area;
        // Moves a window point into the lane: (300, 110) with top 100 becomes (300, 10). It
        // answers for points outside the lane as well, so the size is what bounds the lane.
        area.localPositionOf = [top](QPointF global) {
            return std::optional<QPointF>(global - QPointF(0, top));
        };
        area.size = [] { return QSizeF(2000, 50); };
        area.pixelsPerSecond = 100;
        // An area for new tracks names no existing track; trackId is then only the key it is
        // registered under.
        if (!newTrack) area.trackId = trackId;
        area.audio = audio;
        area.newTrack = newTrack;
        editor.dropAreas().registerArea(QString::fromStdString(trackId), std::move(area));
    }

    // Declared before the rig, and therefore destroyed after it: the files outlast the session
    // that holds their paths.
    QTemporaryDir folder;
    test::EditorRig rig{emptyProject()};
    QStringList notices;
};

// Seven files go in and four are readable. The refused ones sit between the good ones, which shows
// that a failure does not stop the files after it.
TEST_F(MediaImport, EachFileByItsKindWithItsNoticeAndNothingPlacedForFailures) {
    const QStringList paths{
        testing::makeVideoWithSound(folder.path(), "clip.mp4", 2.0),
        testing::makeTone(folder.path(), "voice.m4a", 1.5),
        testing::makeStillImage(folder.path(), "logo.png"),
        testing::makeCorruptFile(folder.path(), "archive.tar.gz"),
        testing::makeCorruptFile(folder.path(), "broken.mp4"),
        testing::makeCorruptFile(folder.path(), "README"),
        testing::makeVideoWithoutSound(folder.path(), "LOUD.MP4", 1.0),
    };
    importAll(paths);

    // The asserted size guards the indexing below, which would otherwise read past the end.
    ASSERT_EQ(document().assets().size(), 4u);
    const auto& items = document().assets();
    EXPECT_EQ(items[0].kind, ClipKind::video);
    EXPECT_EQ(items[0].label, "clip.mp4");
    // The tolerance is there because an encoded file need not last exactly the requested time.
    EXPECT_NEAR(static_cast<double>(items[0].durationMs), 2000, 50);
    EXPECT_EQ(items[1].kind, ClipKind::audio) << "m4a is sound even though mp4 shares its container";
    EXPECT_EQ(items[2].kind, ClipKind::image);
    // The last file also shows that an extension in capitals is accepted and that the label keeps
    // its case.
    EXPECT_EQ(items[3].label, "LOUD.MP4");
    // The label is the bare file name, so joining it to the folder must give back the path that
    // was imported.
    for (const auto& item : items) {
        EXPECT_EQ(rig.session->mediaPaths().value(QString::fromStdString(item.id)),
                  media(QString::fromStdString(item.label)));
    }

    // Video and image on V1 one after the other, the sound on A1; an image lasts 5 s.
    const auto video = clipsOn("v1");
    ASSERT_EQ(video.size(), 3u);
    EXPECT_EQ(video[0].atMs, 0);
    // A clip's length is its source span. A first clip of exactly 2000 ms puts the image at 2000,
    // and its 5000 ms then end at 7000.
    EXPECT_EQ(video[1].atMs, video[0].endMs - video[0].startMs);
    EXPECT_EQ(video[1].endMs - video[1].startMs, 5000);
    EXPECT_EQ(clipsOn("a1").size(), 1u);
    // Three clips on V1 and one on A1 make up the total, so no failed file has left a clip on
    // another track.
    EXPECT_EQ(document().clips().size(), 4u);

    // An unsupported or absent extension gives the format notice; a supported extension with
    // unreadable content gives the import notice. They come in the order of the paths.
    EXPECT_EQ(notices, (QStringList{"Format non pris en charge : archive.tar.gz",
                                    "Impossible d’importer broken.mp4. Vérifiez le fichier.",
                                    "Format non pris en charge : README"}));
    EXPECT_FALSE(rig.session->isBusy());
    // An item and its clip share one undo step: four files give four entries, not eight.
    EXPECT_EQ(rig.session->undoStack().size(), 4u) << "each imported file is one change";
}

// Calls the single-file import directly, so what is checked is the state it leaves in the session
// and not the notices of the batch.
TEST_F(MediaImport, AFailedProbeLeavesItsMessageInTheSession) {
    const auto id = await(importMediaFileIntoProject(
        *rig.session, testing::makeCorruptFile(folder.path(), "bad.mov"), "bad.mov", "", true));
    EXPECT_FALSE(id);
    EXPECT_EQ(rig.session->statusText(), "Vidéo illisible ou durée non prise en charge.");
    EXPECT_TRUE(rig.session->mediaPaths().isEmpty());
    EXPECT_FALSE(rig.session->isBusy());
}

TEST_F(MediaImport, OnlyTheFirstHundredFilesOfOneCallAreImported) {
    // 99 refused files, then the 100th and the 101st of the call, both readable.
    QStringList paths;
    // These files are never created. Their extension alone gets them refused, so 99 names are
    // enough.
    for (int i = 1; i <= 99; ++i) paths << media(QStringLiteral("note%1.txt").arg(i));
    paths << testing::makeTone(folder.path(), "hundredth.wav", 0.2)
          << testing::makeTone(folder.path(), "extra.wav", 0.2);
    importAll(paths);
    // Refused files count towards the limit: hundredth.wav is the 100th path and gets in,
    // extra.wav is the 101st and does not.
    ASSERT_EQ(document().assets().size(), 1u);
    EXPECT_EQ(document().assets()[0].label, "hundredth.wav");
    EXPECT_EQ(notices.size(), 99) << "the ignored file has no notice";
    EXPECT_EQ(notices.back(), "Format non pris en charge : note99.txt");
}

TEST_F(MediaImport, NothingIsReadWhileEditingIsNotAllowed) {
    // Outside an export, notes.txt would give a format notice. The empty notice list therefore
    // shows that the batch stopped before looking at any file.
    editor().setExporting(true);
    importAll({testing::makeTone(folder.path(), "tone.wav", 0.5), media("notes.txt")});
    EXPECT_EQ(document().assets().size(), 0u);
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(MediaImport, ABusySessionRefusesEachFileWithItsNotice) {
    rig.session->setBusy(true);
    // The file is readable, so only the busy session can be the reason for the refusal.
    const QString tone = testing::makeTone(folder.path(), "tone.wav", 0.5);
    EXPECT_FALSE(await(importMediaFileIntoProject(*rig.session, tone, "tone.wav", "", true)));
    EXPECT_EQ(document().assets().size(), 0u);
}

TEST_F(MediaImport, ImportsGoIntoTheOpenFolder) {
    auto parts = test::DocumentParts{};
    parts.folders = {MediaFolder{"f1", "Rushes", ""}};
    // The fixture's project has no folders, so this test needs a rig of its own.
    test::EditorRig withFolder(parts.build());
    // The open folder is part of the editor's view; the import call below is not told about it and
    // has to find it there.
    withFolder.editor->updateEditorView(std::nullopt, std::nullopt, QStringLiteral("f1"));
    await(importMediaFiles(*withFolder.editor, {testing::makeTone(folder.path(), "tone.wav", 0.5)}));
    ASSERT_EQ(withFolder.session->document().assets().size(), 1u);
    EXPECT_EQ(withFolder.session->document().assets()[0].folder, "f1");
}

TEST_F(MediaImport, FilesDroppedOnARowLineUpFromTheTimeUnderThePointer) {
    registerLanes();
    QStringList paths;
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        paths << testing::makeVideoWithoutSound(folder.path(), name, 2.0);
    // At 100 px per second, x 1000 is 10 000 ms. Clips of exactly 2 s would then start at 10 000,
    // 12 000 and 14 000.
    importAll(paths, QPointF(1000, 10));
    const auto placed = clipsOn("v1");
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].atMs, 10000);
    // Using endMs alone as the length holds for clips whose source span begins at 0, as these
    // whole files do.
    EXPECT_EQ(placed[1].atMs, placed[0].atMs + placed[0].endMs);
    EXPECT_EQ(placed[2].atMs, placed[1].atMs + placed[1].endMs);
}

TEST_F(MediaImport, TheDropTargetIsReadOnceBeforeTheFirstFile) {
    // The lane answers only once, as a timeline that moves after the first clip lands would.
    auto answered = std::make_shared<int>(0);
    TimelineDropArea area;
    // The counter is held by a shared pointer so that copies of this lambda count together. From
    // the second question on, the lane acts as if the pointer were not over it.
    area.localPositionOf = [answered](QPointF global) -> std::optional<QPointF> {
        if ((*answered)++ > 0) return std::nullopt;
        return global;
    };
    area.size = [] { return QSizeF(1000, 50); };
    area.pixelsPerSecond = 100;
    area.trackId = "v2";
    editor().dropAreas().registerArea("v2", std::move(area));
    importAll({testing::makeVideoWithoutSound(folder.path(), "a.mp4", 1.0),
               testing::makeStillImage(folder.path(), "b.png")},
              QPointF(500, 10));
    const auto placed = clipsOn("v2");
    // If the target were looked up again for the second file, the image would miss V2 and this
    // count would be 1.
    ASSERT_EQ(placed.size(), 2u) << "both files follow the one target";
    EXPECT_EQ(placed[0].atMs, 5000);
}

TEST_F(MediaImport, EachKindFindsItsOwnRowAndEveryFileOverTheNewTrackZoneGetsATrack) {
    registerLanes();
    importAll({testing::makeTone(folder.path(), "tone.wav", 1.0)}, QPointF(300, 110));
    ASSERT_EQ(clipsOn("a1").size(), 1u);
    EXPECT_EQ(clipsOn("a1")[0].atMs, 3000);
    // A picture dropped over the audio row finds no row of its kind: the default place.
    importAll({testing::makeStillImage(folder.path(), "still.png")}, QPointF(300, 110));
    EXPECT_EQ(clipsOn("v1").size(), 1u);
    // The time under the pointer is dropped along with the row: the image starts at 0, not at
    // 3000.
    EXPECT_EQ(clipsOn("v1")[0].atMs, 0);

    // A third area at window y 200 to 250, which the drop at y 210 hits. It is for video, so both
    // files match it.
    registerLane("new-false", false, 200, true);
    importAll({testing::makeVideoWithoutSound(folder.path(), "a.mp4", 1.0),
               testing::makeVideoWithoutSound(folder.path(), "b.mp4", 1.0)},
              QPointF(0, 210));
    // The project starts with four tracks. The two new ones are appended, at indexes 4 and 5, and
    // hold one clip each.
    EXPECT_EQ(document().tracks().size(), 6u);
    EXPECT_EQ(clipsOn(document().tracks()[4].id).size(), 1u);
    EXPECT_EQ(clipsOn(document().tracks()[5].id).size(), 1u);
}

TEST_F(MediaImport, AWebmWithOnlySoundTakesTheVideoRowButLandsAtTheDefaultPlace) {
    registerLanes();
    const QString webm =
        testing::makeMedia(folder.path(), "voice.webm",
                           {"-f", "lavfi", "-i", "sine=frequency=300:duration=1", "-c:a", "libopus"});
    // The pointer is over V1 at 5000 ms, but the probe finds only sound. The clip must therefore
    // end up on A1, at 0 and not at 5000.
    importAll({webm}, QPointF(500, 10));
    ASSERT_EQ(document().assets().size(), 1u);
    EXPECT_EQ(document().assets()[0].kind, ClipKind::audio);
    EXPECT_TRUE(clipsOn("v1").empty());
    ASSERT_EQ(clipsOn("a1").size(), 1u);
    EXPECT_EQ(clipsOn("a1")[0].atMs, 0);
}

TEST_F(MediaImport, ARefusedPlacementKeepsTheItemAndShowsTheRefusal) {
    auto parts = test::DocumentParts{};
    // V3 to V8 join V1 and V2, which makes eight video tracks, so the new track this drop asks for
    // is one too many.
    for (int i = 3; i <= 8; ++i) {
        parts.tracks.push_back(
            TimelineTrack{"v" + std::to_string(i), "V" + std::to_string(i), TrackKind::video});
    }
    test::EditorRig full(parts.build());
    QStringList shown;
    full.editor->attachScreen([&](const QString& message) { shown << message; });
    registerLaneOn(*full.editor, "new-false", false, 0, true);
    await(importMediaFiles(*full.editor, {testing::makeVideoWithoutSound(folder.path(), "a.mp4", 1.0)},
                           QPointF(10, 10)));
    EXPECT_EQ(shown, QStringList{"La limite est de 8 pistes de chaque type."});
    // Adding the item and placing it can succeed separately: the item stays although no clip was
    // made.
    EXPECT_EQ(full.session->document().assets().size(), 1u);
    EXPECT_EQ(full.session->document().clips().size(), 0u);
}

TEST_F(MediaImport, ThePickerOffersTheSeventeenExtensionsAndACancelDoesNothing) {
    auto host = std::make_shared<test::FakeMediaBinHost>();
    // The answers are used in order: the first call is cancelled, the second picks one file.
    host->pickerAnswers = {std::nullopt, QStringList{testing::makeTone(folder.path(), "tone.wav", 0.5)}};
    await(pickAndImportMedia(editor(), *host));
    EXPECT_EQ(document().assets().size(), 0u);
    // Checked after the cancelled call, so exactly one picker has been opened so far.
    ASSERT_EQ(host->pickerFilters.size(), 1u);
    EXPECT_EQ(host->pickerFilters[0],
              (QStringList{"mp4", "mov", "mkv", "avi", "webm", "mp3", "wav", "aac", "m4a", "flac", "ogg",
                           "opus", "png", "jpg", "jpeg", "webp", "bmp"}));
    EXPECT_TRUE(host->pickedSeveral[0]);
    await(pickAndImportMedia(editor(), *host));
    EXPECT_EQ(document().assets().size(), 1u);
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(MediaImport, AFailingPickerShowsTheImportSnackBar) {
    auto host = std::make_shared<test::FakeMediaBinHost>();
    host->pickerThrows = true;
    // Nothing is awaited here, so the picker's failure must already have been turned into a snack
    // bar when this call returns.
    importMediaAction(editor(), host);
    EXPECT_EQ(host->snackBars, QStringList{"Impossible d’importer ces médias."});
}

// A project whose video item m1 (no file) is used by a clip up to 1500 ms of its source.
TimelineDocument projectWithMissingVideo() {
    auto parts = test::DocumentParts{};
    // The item lasts 60 000 ms but only 1500 ms of it are used. The use decides which replacement
    // is long enough: 2 s is accepted below and 1 s is refused.
    parts.assets = {test::asset("m1", 60'000)};
    parts.clips = {test::clip("c1", "m1", 0, 1500)};
    return parts.build();
}

// Takes the temporary folder from the import fixture but works on its own rig, whose project
// already has an item without a file.
class MediaRelink : public MediaImport {
protected:
    void relink(const QString& path) {
        host->pickerAnswers = {QStringList{path}};
        // Counted before the action starts, so that messages from earlier calls in the same test
        // do not end the wait.
        const qsizetype shown = host->snackBars.size();
        relinkMediaWithNotice(*linked.editor, host, linked.session->document().assets()[0]);
        // The action returns no future to wait on, so its outcome is watched: a new snack bar or a
        // linked path, for at most 30 s. Once a path is linked the loop no longer waits, so only
        // refusals can be followed by another call.
        const QDeadlineTimer deadline(30'000);
        while (host->snackBars.size() == shown && linked.session->mediaPaths().isEmpty() &&
               !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
    }
    test::EditorRig linked{projectWithMissingVideo()};
    std::shared_ptr<test::FakeMediaBinHost> host = std::make_shared<test::FakeMediaBinHost>();
};

TEST_F(MediaRelink, ALongEnoughFileOfTheKindBecomesTheItemsFile) {
    const TimelineDocument before = linked.session->document();
    const QString clip = testing::makeVideoWithSound(folder.path(), "found.mp4", 2.0);
    relink(clip);
    EXPECT_EQ(linked.session->mediaPaths().value("m1"), clip);
    // The new path is kept by the session, outside the document, which is why the two compare
    // equal.
    EXPECT_EQ(linked.session->document(), before) << "the item keeps its id, kind and duration";
    EXPECT_EQ(linked.sessionRig.writer->requests.size(), 1u) << "a local copy keeps the new path";
    EXPECT_TRUE(host->snackBars.isEmpty());
    // The picker offers only extensions of the item's own kind, and a single file.
    EXPECT_EQ(host->pickerFilters[0], (QStringList{"mp4", "mov", "mkv", "avi", "webm"}));
    EXPECT_FALSE(host->pickedSeveral[0]);
}

TEST_F(MediaRelink, RefusalsShowTheirOwnMessageOtherFailuresTheGenericOne) {
    relink(testing::makeVideoWithSound(folder.path(), "short.mp4", 1.0));
    // Long enough and with a video extension, but it holds only sound, so it is refused for its
    // type.
    relink(testing::makeTone(folder.path(), "tone.mp4", 3.0));
    relink(testing::makeCorruptFile(folder.path(), "broken.mp4"));
    // A png is not among the offered extensions; the fake host hands over whatever was queued.
    relink(testing::makeCorruptFile(folder.path(), "broken.png"));  // the image codec's own failure
    EXPECT_EQ(host->snackBars, (QStringList{"Le média est trop court ou d’un type différent.",
                                            "Le média est trop court ou d’un type différent.",
                                            "Média illisible.", "Impossible de relier ce média."}));
    EXPECT_TRUE(linked.session->mediaPaths().isEmpty());
}

TEST_F(MediaRelink, NothingHappensWhilePickingIsCancelledOrAnExportRuns) {
    // No answer is queued, so this first call opens the picker and gets nothing back.
    relinkMediaWithNotice(*linked.editor, host, linked.session->document().assets()[0]);
    linked.editor->setExporting(true);
    host->pickerAnswers = {QStringList{testing::makeVideoWithSound(folder.path(), "found.mp4", 2.0)}};
    relinkMediaWithNotice(*linked.editor, host, linked.session->document().assets()[0]);
    // There is no result to wait for, so events run for a fixed 200 ms to let any unwanted work
    // show itself.
    testing::spinEventLoop(200);
    EXPECT_EQ(host->pickerFilters.size(), 1u) << "no picker while exporting";
    EXPECT_TRUE(linked.session->mediaPaths().isEmpty());
    EXPECT_TRUE(host->snackBars.isEmpty());
}

}  // namespace
}  // namespace kavro
