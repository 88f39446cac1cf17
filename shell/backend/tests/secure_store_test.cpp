#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/backend/file_secure_store.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/session_store.h"
#include "shell/backend/testing/future_wait.h"
#include "shell/backend/testing/qt_application.h"

namespace kavro {
namespace {

using testing::awaitFuture;

class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureCoreApplication(); }
};

TEST_F(SessionStoreTest, WritesReadsDeletesAndNotifiesInOrder) {
    MemorySecureStore secure;
    SessionStore store(secure);
    std::vector<std::optional<QString>> first;
    std::vector<std::optional<QString>> second;
    store.addSessionKeyListener([&](const auto& value) { first.push_back(value); });
    store.addSessionKeyListener([&](const auto& value) {
        EXPECT_EQ(first.size(), second.size() + 1) << "listeners are called in registration order";
        second.push_back(value);
    });

    EXPECT_FALSE(awaitFuture(store.hasStoredSession()));
    awaitFuture(store.writeStoredSession("{\"a\":1}"));
    EXPECT_TRUE(awaitFuture(store.hasStoredSession()));
    EXPECT_EQ(awaitFuture(store.readStoredSession()), QString("{\"a\":1}"));
    EXPECT_EQ(awaitFuture(secure.read(kSessionKey)), QString("{\"a\":1}"));
    awaitFuture(store.deleteStoredSession());
    EXPECT_FALSE(awaitFuture(store.readStoredSession()));
    EXPECT_EQ(first, (std::vector<std::optional<QString>>{QString("{\"a\":1}"), std::nullopt}));
    EXPECT_EQ(second, first);
}

TEST_F(SessionStoreTest, FileStoreIsOwnerOnlyAndLeavesNoPendingFile) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("private/session.json");
    FileSecureStore store(path);
    awaitFuture(store.write(kSessionKey, "secret"));
    EXPECT_EQ(awaitFuture(store.read(kSessionKey)), QString("secret"));

    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(dir.path() + "/private").constData(), &folder), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_FALSE(QFile::exists(path + ".pending"));

    awaitFuture(store.remove(kSessionKey));
    EXPECT_FALSE(awaitFuture(store.read(kSessionKey)));
}

}  // namespace
}  // namespace kavro
