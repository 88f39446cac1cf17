/*
 * Checks that SessionStore passes sessions through to the secure store beneath it and tells its
 * listeners, and that FileSecureStore keeps its file private to the owner. The first test runs on
 * a memory store, the second on real files in a temporary folder. Store calls are awaited one by
 * one, so each check sees the finished effect of the step before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "shell/backend/file_secure_store.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/session_store.h"

namespace kavro {
namespace {

using testing::await;

class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureTestApplication<QCoreApplication>(); }
};

TEST_F(SessionStoreTest, WritesReadsDeletesAndNotifiesInOrder) {
    MemorySecureStore secure;
    SessionStore store(secure);
    // One element per notification: the new session text, or nullopt for a deletion.
    std::vector<std::optional<QString>> first;
    std::vector<std::optional<QString>> second;
    store.addSessionKeyListener([&](const auto& value) { first.push_back(value); });
    store.addSessionKeyListener([&](const auto& value) {
        // At this point the first listener has the current value and the second does not yet: on
        // the first write the sizes are 1 and 0.
        EXPECT_EQ(first.size(), second.size() + 1) << "listeners are called in registration order";
        second.push_back(value);
    });

    EXPECT_FALSE(await(store.hasStoredSession()));
    await(store.writeStoredSession("{\"a\":1}"));
    EXPECT_TRUE(await(store.hasStoredSession()));
    EXPECT_EQ(await(store.readStoredSession()), QString("{\"a\":1}"));
    // Reading the secure store directly shows that the text is kept unchanged under kSessionKey.
    EXPECT_EQ(await(secure.read(kSessionKey)), QString("{\"a\":1}"));
    await(store.deleteStoredSession());
    EXPECT_FALSE(await(store.readStoredSession()));
    // One write and one deletion give exactly two entries, so the reads in between notify nobody.
    EXPECT_EQ(first, (std::vector<std::optional<QString>>{QString("{\"a\":1}"), std::nullopt}));
    EXPECT_EQ(second, first);
}

TEST_F(SessionStoreTest, FileStoreIsOwnerOnlyAndLeavesNoPendingFile) {
    QTemporaryDir dir;
    // The "private" folder does not exist yet, so the store has to create it and its mode can be
    // checked too.
    const QString path = QDir(dir.path()).filePath("private/session.json");
    FileSecureStore store(path);
    await(store.write(kSessionKey, "secret"));
    EXPECT_EQ(await(store.read(kSessionKey)), QString("secret"));

    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(dir.path() + "/private").constData(), &folder), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // plus search on the folder.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_FALSE(QFile::exists(path + ".pending"));

    await(store.remove(kSessionKey));
    EXPECT_FALSE(await(store.read(kSessionKey)));
}

}  // namespace
}  // namespace kavro
