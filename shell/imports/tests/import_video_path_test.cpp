/*
 * Checks what an import request must pass before it is queued: the form of its id, then the path
 * of its video. Paths are tried against real files in a temporary folder, and refusals are told
 * apart by their exact message, which also shows the order of the checks. The last test covers the
 * key under which two requests count as the same file.
 */
#include "shell/imports/import_video_path.h"

#include <gtest/gtest.h>

#include <QDir>

#include "shell/imports/import_refusal.h"
#include "shell/imports/is_uuid_v4.h"
#include "shell/imports/tests/import_test_files.h"

namespace kavro {
namespace {

using testing::makeFile;

// Turns the outcome into text that can be compared: the message of the refusal, or an empty string
// when the path is accepted.
QString refusalOf(const QString& path) {
    try {
        validateImportVideoPath(path);
    } catch (const ImportRefusal& refusal) {
        return refusal.message();
    }
    return {};
}

// The third group must start with 4 and the fourth with 8, 9, a or b. The refused ids change one
// thing each, so "469f" turned into "169f" is enough to fail.
TEST(IsUuidV4, AcceptsOnlyVersionFourInEitherCase) {
    EXPECT_TRUE(isUuidV4("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_TRUE(isUuidV4("7C9E6679-7425-40DE-944B-E07FC1F90AE7"));
    EXPECT_FALSE(isUuidV4("0f8fad5b-d9cb-169f-a165-70867728950e"));  // version 1
    EXPECT_FALSE(isUuidV4("0f8fad5b-d9cb-469f-c165-70867728950e"));  // wrong variant
    EXPECT_FALSE(isUuidV4("0f8fad5b-d9cb-469f-a165-70867728950"));   // 35 characters
    // The length counts to the very end: a pattern whose end anchor tolerates a final newline
    // would let this through.
    EXPECT_FALSE(isUuidV4("0f8fad5b-d9cb-469f-a165-70867728950e\n"));
    // Exactly 36 characters, so the length alone cannot refuse it.
    EXPECT_FALSE(isUuidV4("../../../../etc/passwd-0000-00000000"));
}

TEST(ImportVideoPath, RefusesWithTheMatchingMessage) {
    QTemporaryDir folder;
    // The suffix is in upper case and the file has no bytes: the message expected below is the one
    // for an empty file, so the suffix was accepted first.
    const QString empty = makeFile(folder, "EMPTY.MP4", 0);
    const QString text = makeFile(folder, "notes.txt");
    QDir(folder.path()).mkdir("folder.mp4");
    const QString notAbsolute = "Import refusé : choisissez un chemin vidéo absolu normal.";
    const QString notVideo = "Import refusé : ce fichier n’est pas une vidéo prise en charge.";
    const QString missing = "Import refusé : fichier vidéo absent ou vide.";
    EXPECT_EQ(refusalOf("clips/a.mp4"), notAbsolute);
    EXPECT_EQ(refusalOf("C:\\clips\\a.mp4"), notAbsolute);
    // A C interface would end the path at the null character and see "/clips/a", so such a path
    // does not count as a normal one.
    EXPECT_EQ(refusalOf(QString("/clips/a") + QChar(u'\0') + ".mp4"), notAbsolute);
    EXPECT_EQ(refusalOf(text), notVideo);
    // This file does not exist either, yet the message is about its type: the suffix is checked
    // before the disk.
    EXPECT_EQ(refusalOf(folder.filePath("noextension")), notVideo);
    EXPECT_EQ(refusalOf(empty), missing);
    EXPECT_EQ(refusalOf(folder.filePath("absent.webm")), missing);
    // A folder with a video suffix exists but is not a file, so it counts as absent.
    EXPECT_EQ(refusalOf(folder.filePath("folder.mp4")), missing);
    EXPECT_EQ(refusalOf("/dev/null.mp4"), missing);
}

TEST(ImportVideoPath, ResolvesLinksAndAcceptsEverySupportedSuffix) {
    QTemporaryDir folder;
    for (const QString name : {"a.mp4", "b.MOV", "c.mkv", "d.webm", "e.avi", "f.m4v"}) {
        // The content is 16 letters "v", so acceptance rests on the suffix and the file's
        // presence, not on a look inside.
        const QString path = makeFile(folder, name);
        EXPECT_EQ(validateImportVideoPath(path), QFileInfo(path).canonicalFilePath());
    }
    const QString target = makeFile(folder, "real.mp4");
    ASSERT_TRUE(QFile::link(target, folder.filePath("link.mkv")));
    // The result names real.mp4, not link.mkv, so a video asked for through a link and directly
    // ends up as one path.
    EXPECT_EQ(validateImportVideoPath(folder.filePath("link.mkv")), QFileInfo(target).canonicalFilePath());
}

TEST(ImportVideoPath, UnreadableFileIsAnAccessFailureNotARefusal) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    QTemporaryDir folder;
    const QString path = makeFile(folder, "locked.mp4");
    // Without read permission the file still exists with its size, so it gets past the checks for
    // an absent or empty one.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    EXPECT_THROW(validateImportVideoPath(path), std::runtime_error);
    EXPECT_EQ(refusalOf(path), QString());
}

TEST(ImportVideoPath, KeyFollowsPathSizeAndModification) {
    QTemporaryDir folder;
    const QString path = QFileInfo(makeFile(folder, "Clip.mp4", 10)).canonicalFilePath();
    const QString key = importDedupeKey(path);
    // The key starts with the path in lower case and the size, here "...clip.mp4|10|".
    EXPECT_TRUE(key.startsWith(path.toLower() + "|10|")) << key.toStdString();
    // One byte more, so the key differs through its size even if the file system gives both writes
    // the same time.
    makeFile(folder, "Clip.mp4", 11);
    EXPECT_NE(importDedupeKey(path), key);
}

}  // namespace
}  // namespace kavro
