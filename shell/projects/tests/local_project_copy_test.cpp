/*
 * Pins how a project's local copy survives on disk: a write goes to a ".pending" file first, then
 * the main file becomes ".previous" and ".pending" takes the main name. A read tries main, then
 * ".pending", then ".previous", passes over torn text and changes nothing on disk. The tests
 * compare exact bytes, lay out by hand the states an interrupted write can leave, and check that a
 * refused id stops a write before it creates a folder.
 */
#include "shell/projects/local_project_copy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "document/tests/document_builders.h"
#include "document/timeline_json_writer.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using testing::readFileBytes;
using testing::writeFileBytes;

const LocalCopyIds kIds{"user-1", "ws_1", "project-1"};

// The length is what tells one document from another here; the clip and media ids stay the same.
TimelineDocument documentOfLength(std::int64_t lengthMs) {
    return buildTimelineDocument({test::clip("c1", "m1", 0, lengthMs)});
}

class LocalProjectCopyTest : public ::testing::Test {
protected:
    QString mainFile() { return localProjectFile(folder.path(), kIds); }
    // Precondition: some copy is readable, since the optional is dereferenced unchecked.
    std::int64_t revisionRead() {
        return readLocalProjectCopy(folder.path(), kIds)->at("revision").get<std::int64_t>();
    }

    QTemporaryDir folder;
};

TEST_F(LocalProjectCopyTest, FirstWriteCreatesTheFoldersAndOnlyTheMainFile) {
    const TimelineDocument document = documentOfLength(4000);
    writeLocalProjectCopy(folder.path(), kIds, 7, document, {{"m1", "/media/a.mp4"}}, true);
    const QString expectedPath = folder.path() + "/projects/user-1/ws_1/project-1.json";
    EXPECT_EQ(mainFile(), expectedPath);
    // Compared as whole text, so the key order and the lack of spaces are part of the expected
    // format.
    EXPECT_EQ(readFileBytes(expectedPath).toStdString(),
              "{\"revision\":7,\"timeline\":" + encodeTimelineJson(document) +
                  ",\"paths\":{\"m1\":\"/media/a.mp4\"},\"pending\":true}");
    EXPECT_FALSE(QFile::exists(expectedPath + ".pending"));
    EXPECT_FALSE(QFile::exists(expectedPath + ".previous"));
}

TEST_F(LocalProjectCopyTest, SecondWriteKeepsThePreviousContent) {
    writeLocalProjectCopy(folder.path(), kIds, 1, documentOfLength(1000), {}, true);
    // Taken before the second write, which moves these bytes to ".previous".
    const QByteArray first = readFileBytes(mainFile());
    writeLocalProjectCopy(folder.path(), kIds, 2, documentOfLength(2000), {}, false);
    EXPECT_EQ(readFileBytes(mainFile() + ".previous"), first);
    EXPECT_EQ(revisionRead(), 2);
    EXPECT_FALSE(QFile::exists(mainFile() + ".pending"));
}

// What a kill leaves on disk at each step of a write, and what the next open reads.
TEST_F(LocalProjectCopyTest, EveryInterruptedWriteReadsBackAWholeCopy) {
    const QByteArray old = "{\"revision\":1,\"timeline\":{},\"paths\":{},\"pending\":false}";
    const QByteArray newer = "{\"revision\":2,\"timeline\":{},\"paths\":{},\"pending\":true}";
    const QByteArray oldest = "{\"revision\":0,\"timeline\":{},\"paths\":{},\"pending\":false}";
    // An empty array stands for an absent file. With main torn to 10 bytes the read falls to
    // ".pending" and gives 2, although ".previous" would still parse as 0.
    const struct {
        const char* state;
        QByteArray main, pending, previous;
        std::optional<std::int64_t> read;
    } cases[] = {
        {"killed while writing .pending", old, newer.left(20), oldest, 1},
        {"killed after .pending was flushed", old, newer, oldest, 1},
        {"killed between the two renames", {}, newer, old, 2},
        {"killed after the last rename", newer, {}, old, 2},
        {"main file torn by a foreign writer", old.left(10), newer, oldest, 2},
        {"only an old copy", {}, {}, oldest, 0},
        {"nothing yet", {}, {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString file = mainFile();
        for (const auto& [suffix, text] :
             {std::pair{"", c.main}, {".pending", c.pending}, {".previous", c.previous}}) {
            // The cases share one folder, so what the case before left must go first.
            QFile::remove(file + suffix);
            if (!text.isEmpty()) {
                ASSERT_TRUE(writeFileBytes(file + suffix, text));
            }
        }
        const auto read = readLocalProjectCopy(folder.path(), kIds);
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.state;
        if (c.read) {
            EXPECT_EQ(read->at("revision").get<std::int64_t>(), *c.read) << c.state;
        }
        EXPECT_EQ(readFileBytes(file), c.main) << "reading never repairs: " << c.state;

        // The next write starts from that state and ends whole.
        writeLocalProjectCopy(folder.path(), kIds, 9, documentOfLength(3000), {}, true);
        // The write also has to succeed when the main file is missing or a stale ".pending" is in
        // its way.
        EXPECT_EQ(revisionRead(), 9) << c.state;
        EXPECT_FALSE(QFile::exists(file + ".pending")) << c.state;
    }
}

// Torn text falls back to another file, but text that parses to something other than an object
// throws, even with a usable ".pending" beside it.
TEST_F(LocalProjectCopyTest, AMainFileThatIsNotAnObjectFailsTheRead) {
    ASSERT_TRUE(writeFileBytes(mainFile(), "[1,2]"));
    ASSERT_TRUE(writeFileBytes(mainFile() + ".pending", "{\"revision\":2}"));
    EXPECT_THROW(readLocalProjectCopy(folder.path(), kIds), std::runtime_error);
}

TEST_F(LocalProjectCopyTest, IdsOutsideThePatternAreRefusedAndNothingIsWritten) {
    // One above the limit: 80 characters pass at the end of this test, 81 do not.
    const QString tooLong(81, 'a');
    for (const LocalCopyIds& ids :
         {LocalCopyIds{"u", "w", tooLong}, LocalCopyIds{"u", "w", "a.b"}, LocalCopyIds{"u", "w", "a/b"},
          LocalCopyIds{"u", "..", "p"}, LocalCopyIds{"", "w", "p"}}) {
        try {
            writeLocalProjectCopy(folder.path(), ids, 1, documentOfLength(1000), {}, true);
            ADD_FAILURE() << ids.projectId.toStdString();
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Identifiant local invalide.");
        }
    }
    EXPECT_FALSE(QDir(folder.path() + "/projects").exists());
    EXPECT_NO_THROW(localProjectFile(folder.path(), {"u", "w", QString(80, 'a')}));
}

}  // namespace
}  // namespace kavro
