/*
 * Checks the lock and the folder it can live in against the real file system, inside temporary
 * folders that are removed afterwards. The last test also changes the process environment, which
 * is shared by every test in this program, so it puts the saved values back at its end.
 */
#include "platform/instance/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/instance/private_runtime_folder.h"

namespace kavro {
namespace {

TEST(InstanceLock, SecondHolderFindsItTakenUntilReleased) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.lock");
    {
        InstanceLock first(path);
        EXPECT_EQ(first.state(), InstanceLock::State::Acquired);
        // A flock lock belongs to the opened file and not to the process, so a second open of the
        // same path conflicts even within one process.
        InstanceLock second(path);
        EXPECT_EQ(second.state(), InstanceLock::State::HeldElsewhere);
    }
    InstanceLock again(path);
    EXPECT_EQ(again.state(), InstanceLock::State::Acquired);
}

TEST(InstanceLock, RefusesASymlinkInPlaceOfTheFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.lock");
    // The link's target does not exist: an open that followed the link and created the file would
    // succeed, so Failed shows that it was not followed.
    ASSERT_TRUE(QFile::link(folder.filePath("elsewhere"), path));
    EXPECT_EQ(InstanceLock(path).state(), InstanceLock::State::Failed);
}

TEST(PrivateRuntimeFolder, OnlyAPrivateRealFolderOfTheUserCounts) {
    QTemporaryDir folder;
    const QString own = folder.filePath("own");
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
    EXPECT_TRUE(isPrivateFolderOf(own, ::getuid()));
    EXPECT_FALSE(isPrivateFolderOf(own, ::getuid() + 1));

    const QString open = folder.filePath("open");
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0700), 0);
    // The umask can take bits away from the mode given to mkdir, so chmod sets exactly 0755.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    EXPECT_FALSE(isPrivateFolderOf(open, ::getuid()));

    const QString link = folder.filePath("link");
    // The link leads to the folder that passed above, so only being a link can make it fail.
    ASSERT_TRUE(QFile::link(own, link));
    EXPECT_FALSE(isPrivateFolderOf(link, ::getuid()));
}

TEST(PrivateRuntimeFolder, FallsBackToAFolderOfOurOwnInTheTemporaryFolder) {
    QTemporaryDir tmp;
    // A null array means the variable was unset, an empty one that it was set to nothing; the
    // restoring lines rely on the difference.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));

    const QString expected = tmp.filePath("kavro-" + QString::number(::getuid()));
    // The folder does not exist yet, so this call also creates it.
    EXPECT_EQ(privateRuntimeFolder(::getuid()), expected);
    EXPECT_TRUE(isPrivateFolderOf(expected, ::getuid()));

    // A folder planted in its place with open permissions is refused, not used.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0777), 0);
    // mkdir now reports EEXIST, and the mode check refuses the folder.
    EXPECT_EQ(privateRuntimeFolder(::getuid()), std::nullopt);

    // A runtime folder that is not private is passed over as well.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(expected));
    // Both candidates are now the same 0777 folder, so the fallback cannot help either.
    EXPECT_EQ(privateRuntimeFolder(::getuid()), std::nullopt);

    savedRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
    savedTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTmp);
}

}  // namespace
}  // namespace kavro
