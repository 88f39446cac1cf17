/*
 * Checks the list of recently opened projects kept per user, and the search for the newest local
 * copy that can stand in for it. The tests fill a temporary folder, either through
 * addRecentProject or by writing raw files, and then read it back through the public functions.
 * User ids become part of the paths, so ids that would leave the folder are tried as well.
 */
#include "shell/projects/recent_projects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "platform/testing/test_files.h"

namespace kavro {
namespace {

using testing::writeFileBytes;

class RecentProjectsTest : public ::testing::Test {
protected:
    // Seconds count from 2027-01-15T08:00:00Z, so at(1) is one second past that.
    QDateTime at(int seconds) { return QDateTime::fromSecsSinceEpoch(1'800'000'000 + seconds, Qt::UTC); }
    QString recentFile() { return recentProjectFile(folder.path(), "user-1"); }

    QTemporaryDir folder;
};

TEST_F(RecentProjectsTest, ReopeningKeepsOneEntryOnTopWithTheLaterTime) {
    addRecentProject(folder.path(), "user-1", "w", "p1", "Premier", at(0));
    addRecentProject(folder.path(), "user-1", "w", "p2", "Second", at(1));
    // This time lies 2.345 seconds after at(0), which shows that the milliseconds survive in the
    // stored text. The name is replaced along with the time.
    addRecentProject(folder.path(), "user-1", "w", "p1", "Premier bis",
                     QDateTime::fromMSecsSinceEpoch(1'800'000'002'345, Qt::UTC));
    const auto entries = readRecentProjects(folder.path(), "user-1");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (RecentProject{"w", "p1", "Premier bis", "2027-01-15T08:00:02.345Z"}));
    EXPECT_EQ(entries[1].project, "p2");
}

TEST_F(RecentProjectsTest, TheTwentyFirstProjectDropsTheOldest) {
    // The loop adds p0 to p20 in order of time. With room for 20 entries p0 falls out, which
    // leaves p20 in front and p1 at the back.
    for (int i = 0; i < 21; ++i) {
        addRecentProject(folder.path(), "user-1", "w", QString("p%1").arg(i), "P", at(i));
    }
    const auto entries = readRecentProjects(folder.path(), "user-1");
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(entries.front().project, "p20");
    EXPECT_EQ(entries.back().project, "p1");
}

TEST_F(RecentProjectsTest, UnusableFilesReadAsAnEmptyList) {
    // The opened value is not a date, yet the entry counts: reading asks for a string and does not
    // parse it.
    const QByteArray entry = R"({"workspace":"w","project":"p","name":"n","opened":"x"})";
    // JSON allows spaces after the closing bracket, so the padding changes the size of the file
    // and nothing else. The two padded cases sit on either side of the limit.
    const QByteArray padded = "[" + entry + "]";
    // The mixed case holds the same entry twice and expects 2, so reading drops bad entries but
    // does not merge duplicates.
    const struct {
        const char* what;
        QByteArray text;
        std::size_t entries;
    } cases[] = {
        {"exactly 65,536 bytes", padded + QByteArray(65536 - padded.size(), ' '), 1},
        {"65,537 bytes", padded + QByteArray(65537 - padded.size(), ' '), 0},
        {"an object", entry, 0},
        {"not JSON", "[{", 0},
        {"an entry without opened is dropped, the others stay",
         "[" + entry + R"(,{"workspace":"w","project":"q","name":"n"},)" + entry + "]", 2},
        {"values that are not strings", R"([{"workspace":1,"project":"p","name":"n","opened":"x"}])", 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeFileBytes(recentFile(), c.text));
        EXPECT_EQ(readRecentProjects(folder.path(), "user-1").size(), c.entries) << c.what;
    }
    // Building the path throws for such an id, while reading turns the same id into an empty list,
    // so callers that only read need no handler.
    EXPECT_THROW(recentProjectFile(folder.path(), "../user"), FormatError);
    EXPECT_TRUE(readRecentProjects(folder.path(), "../user").empty());
}

TEST_F(RecentProjectsTest, NewestLocalCopyStandsInAndIgnoresPendingFiles) {
    // Copies lie under user, then workspace, and the file name without .json is the project id.
    const QString projects = folder.path() + "/projects/user-1/";
    ASSERT_TRUE(writeFileBytes(projects + "w1/older.json", "{}"));
    ASSERT_TRUE(writeFileBytes(projects + "w1/newest.json", "{}"));
    ASSERT_TRUE(writeFileBytes(projects + "w2/newer-pending.json.pending", "{}"));
    ASSERT_TRUE(writeFileBytes(projects + "other/elsewhere.json", "{}"));
    // Sets the modification times explicitly, because files written this quickly could otherwise
    // share one. The file has to be open for setFileTime to work.
    auto touch = [](const QString& path, int seconds) {
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'800'000'000 + seconds),
                         QFileDevice::FileModificationTime);
    };
    touch(projects + "w1/older.json", 1);
    touch(projects + "w1/newest.json", 2);
    // The two files that must not be found get the latest times, 3 and 4, so either would win over
    // newest.json if its filter failed.
    touch(projects + "w2/newer-pending.json.pending", 3);
    touch(projects + "other/elsewhere.json", 4);

    const auto found = findNewestLocalProject(folder.path(), "user-1", {"w1", "w2"});
    ASSERT_TRUE(found);
    // The copy's content is just {}, so the result carries a fixed display name and an empty
    // opening time.
    EXPECT_EQ(*found, (RecentProject{"w1", "newest", "Projet récent", ""}));
    EXPECT_FALSE(findNewestLocalProject(folder.path(), "user-2", {"w1"}));
    EXPECT_FALSE(findNewestLocalProject(folder.path(), "user-1", {"w3"}));
    EXPECT_FALSE(findNewestLocalProject(folder.path(), "../x", {"w1"}));
}

}  // namespace
}  // namespace kavro
