/*
 * Runs the real coordinator and result writer on temporary folders and checks the queue, the
 * notice, the changed signal and the result files together. A request enters through
 * runImportRequestSerially, which queues it, joins it to a waiting entry, answers it at once or
 * refuses it. Queued entries are then taken and completed by the test itself, since no editor is
 * running here. Results reach the disk later, so each check of one goes through resultOf, which
 * waits first.
 */
#include "shell/imports/import_request_coordinator.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/testing/qt_await.h"
#include "shell/imports/tests/import_test_files.h"

namespace kavro {
namespace {

using namespace testing;

// Members are built in the order they are declared: the writer needs the results folder, the
// coordinator needs the writer and the spy needs the coordinator. Reordering them would hand over
// objects that are not built yet. Each test gets a new fixture, so signal counts start at zero.
class Coordinator : public ::testing::Test {
protected:
    QTemporaryDir media;
    QTemporaryDir results;
    ImportResultWriter writer{results.path()};
    ImportRequestCoordinator coordinator{writer};
    QSignalSpy changed{&coordinator, &ImportRequestCoordinator::changed};

    // The result files are written off the caller's thread: read once those asked for are written.
    QByteArray resultOf(const QString& id) {
        bool written = false;
        coordinator.whenResultsWritten([&] { written = true; });
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void; after a timeout the failure is recorded and the file is still read.
        EXPECT_TRUE(kavro::testing::waitUntil([&] { return written; }));
        return readAll(writer.resultPath(id));
    }
    // The tail of a result file, with null standing for success. For example "invalid_media" gives
    // "status":"error","error_code":"invalid_media"} and the closing brace ties the match to the
    // end of the object.
    static QByteArray status(const char* code) {
        return code ? QByteArray("\"status\":\"error\",\"error_code\":\"") + code + "\"}"
                    : "\"status\":\"ready\",\"error_code\":null}";
    }
};

TEST_F(Coordinator, SameFileTwiceIsQueuedOnceWithBothIds) {
    const QString clip = makeFile(media, "clip.mp4");
    coordinator.runImportRequestSerially(clip, kRequestA);
    coordinator.runImportRequestSerially(clip, kRequestB);
    // ASSERT, because the next lines index entry 0 and must not run on an empty list.
    ASSERT_EQ(coordinator.pending().size(), 1);
    EXPECT_EQ(coordinator.pending()[0]->requestIds, (QStringList{kRequestA, kRequestB}));
    // The entry holds the resolved path, so the expected value is resolved too: the temporary
    // folder may itself lie behind a link.
    EXPECT_EQ(coordinator.pending()[0]->path, QFileInfo(clip).canonicalFilePath());
    EXPECT_EQ(changed.count(), 1);  // the second request only joined the entry

    // One completion has to answer both ids, since the entry taken here carries the two requests.
    const auto entry = coordinator.takeNextPendingImport();
    coordinator.completeImportRequest(entry, std::nullopt);
    EXPECT_TRUE(resultOf(kRequestA).contains(status(nullptr)));
    EXPECT_TRUE(resultOf(kRequestB).contains(status(nullptr)));

    // Once done, another request for the same file is answered at once and not queued again.
    coordinator.runImportRequestSerially(clip, kRequestC);
    EXPECT_FALSE(coordinator.hasPendingImports());
    EXPECT_TRUE(resultOf(kRequestC).contains(status(nullptr)));
}

// Unlike a success, a failed import is not remembered as done: the same unchanged file goes back
// into the queue. The new entry holds only the second id, as the first was already answered with
// the error.
TEST_F(Coordinator, FailedEntryCanBeRequestedAgain) {
    const QString clip = makeFile(media, "clip.mkv");
    coordinator.runImportRequestSerially(clip, kRequestA);
    coordinator.completeImportRequest(coordinator.takeNextPendingImport(), QString(kImportEditorUnavailable));
    EXPECT_TRUE(resultOf(kRequestA).contains(status(kImportEditorUnavailable)));
    coordinator.runImportRequestSerially(clip, kRequestB);
    ASSERT_EQ(coordinator.pending().size(), 1);
    EXPECT_EQ(coordinator.pending()[0]->requestIds, QStringList{kRequestB});
}

TEST_F(Coordinator, SixtyFifthVideoIsRefused) {
    // A new file on each turn, because a repeated one would join its waiting entry instead of
    // taking another place.
    for (int i = 0; i < kMaxPendingImports; ++i)
        coordinator.runImportRequestSerially(makeFile(media, QString("v%1.mp4").arg(i)), std::nullopt);
    EXPECT_EQ(coordinator.pending().size(), kMaxPendingImports);
    EXPECT_FALSE(coordinator.notice());
    // The file exists and has a supported suffix, so the full queue is the one ground left for
    // refusing it.
    coordinator.runImportRequestSerially(makeFile(media, "one-too-many.mp4"), kRequestA);
    EXPECT_EQ(coordinator.pending().size(), kMaxPendingImports);
    EXPECT_EQ(coordinator.notice(), "Trop de vidéos en attente. Réessayez après les imports.");
    EXPECT_TRUE(resultOf(kRequestA).contains(status(kImportInvalidMedia)));
    // One signal for each queued file and one for the refusal, which changes the notice but not
    // the queue.
    EXPECT_EQ(changed.count(), kMaxPendingImports + 1);
}

TEST_F(Coordinator, RefusalsLeaveANoticeAndAnInvalidMediaResult) {
    // The path is wrong but the id is valid, so the refusal can also be reported in a result file.
    coordinator.runImportRequestSerially("relative.mp4", kRequestA);
    EXPECT_EQ(coordinator.notice(), "Import refusé : choisissez un chemin vidéo absolu normal.");
    EXPECT_TRUE(resultOf(kRequestA).contains(status(kImportInvalidMedia)));

    // Here the video is fine and the id is not: the request is refused as a whole, the file is not
    // queued, and the new notice replaces the previous one.
    coordinator.runImportRequestSerially(makeFile(media, "ok.mp4"), QString("not-a-uuid"));
    EXPECT_EQ(coordinator.notice(), "Identifiant de demande d’import invalide.");
    EXPECT_FALSE(coordinator.hasPendingImports());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(Coordinator, UnreadableFileGivesTheAccessNotice) {
    // Permission bits do not stop root, so the file would be readable and the test would check
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const QString path = makeFile(media, "locked.mp4");
    // Leaves the owner write permission alone, so the file can still be found but not opened for
    // reading.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    coordinator.runImportRequestSerially(path, kRequestA);
    EXPECT_EQ(coordinator.notice(), "Import impossible : vérifiez l’accès au fichier vidéo.");
    // The notice tells lack of access from a refused file, but the result carries the same error
    // code for both.
    EXPECT_TRUE(resultOf(kRequestA).contains(status(kImportInvalidMedia)));
}

}  // namespace
}  // namespace kavro
