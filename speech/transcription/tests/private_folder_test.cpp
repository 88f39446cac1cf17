/*
 * Checks that privateTemporaryFolder makes a per-user base folder and a subfolder that only the
 * owner can enter, and that it throws when the base is already there in an unsuitable form. The
 * fixture points TMPDIR at a fresh folder for each test, so the base path is predictable and the
 * user's real temporary folder stays untouched.
 */
#include "speech/transcription/private_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kavro {
namespace {

class PrivateFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
    }
    void TearDown() override { qputenv("TMPDIR", previous); }

    QString base() const { return temp.path() + "/kavro-" + QString::number(::geteuid()); }

    static mode_t modeOf(const QString& path) {
        // lstat describes a link itself and does not follow it. The mask keeps only the permission
        // bits.
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 0777;
    }

    QTemporaryDir temp;
    QByteArray previous;
};

TEST_F(PrivateFolder, IsMadeForThisUserAlone) {
    const QString folder = privateTemporaryFolder("kavro-audio");
    EXPECT_EQ(folder, base() + "/kavro-audio");
    EXPECT_EQ(modeOf(base()), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(privateTemporaryFolder("kavro-audio"), folder);  // used again as it is
}

TEST_F(PrivateFolder, RefusesABaseOthersCanEnter) {
    // mkdir's mode is reduced by the umask, so the chmod that follows is what really opens the
    // folder to others.
    ASSERT_EQ(::mkdir(QFile::encodeName(base()).constData(), 0777), 0);
    ::chmod(QFile::encodeName(base()).constData(), 0777);
    EXPECT_THROW(privateTemporaryFolder("kavro-audio"), std::runtime_error);
    EXPECT_FALSE(QDir(base() + "/kavro-audio").exists());
}

TEST_F(PrivateFolder, RefusesALinkInPlaceOfTheBase) {
    QTemporaryDir elsewhere;
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0700);
    // The target has mode 0700 and belongs to this user, so the link itself is the only reason
    // left to refuse.
    ASSERT_TRUE(QFile::link(elsewhere.path(), base()));
    EXPECT_THROW(privateTemporaryFolder("kavro-audio"), std::runtime_error);
    EXPECT_FALSE(QDir(elsewhere.path() + "/kavro-audio").exists());
}

}  // namespace
}  // namespace kavro
