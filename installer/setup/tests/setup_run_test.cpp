/*
 * Calls runSetup in-process with a small two-file payload and inspects the resulting folders,
 * progress file and log. Each test starts from a fresh temporary folder, changes the fixture's
 * options, environment, payload or files on disk, then runs. Listings of the versions folder serve
 * throughout as the check that no staging or set-aside folder stays behind.
 */
#include "installer/setup/setup_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "installer/setup/install_layout.h"
#include "installer/setup/payload_archive.h"
#include "platform/testing/test_files.h"

namespace {

using kavro::testing::readFileBytes;
using kavro::testing::writeFileBytes;

// Holds the three inputs of a run as members, so a test can alter one and leave the others valid.
class SetupRunTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder_.filePath(name); }
    QString installed(const QString& name) const {
        return install_layout::versionFolder(options_.installFolder) + QLatin1Char('/') + name;
    }
    // Staging and set-aside folders have names starting with a dot, so without the Hidden flag
    // leftovers would go unnoticed.
    QStringList versionsListing() const {
        return QDir(path(QStringLiteral("install/versions")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    int run() { return runSetup(options_, payload_, environment_); }

    // Must be declared before the options and environment, whose initializers already use its
    // path.
    QTemporaryDir folder_;
    SetupOptions options_{path(QStringLiteral("install")), path(QStringLiteral("progress.txt")),
                          path(QStringLiteral("installation.log")), QString()};
    // Cancel requests are looked for in the temporary folder itself; there is no delay and no
    // forced exit code.
    SetupEnvironment environment_{folder_.path(), 0, std::nullopt};
    QByteArray payload_ = payload_archive::write({
        {QStringLiteral("kavro"), QByteArray("#!/bin/sh\n"), true},
        {QStringLiteral("assets/branding/kavro-wordmark.path"), QByteArray("KAVROPATH 1 1 1"), false},
    });
};

TEST_F(SetupRunTest, InstallsTheFilesUnderTheVersionFolder) {
    ASSERT_EQ(run(), kSetupSucceeded);
    EXPECT_EQ(readFileBytes(install_layout::installedProgram(options_.installFolder)),
              QByteArray("#!/bin/sh\n"));
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("kavro"))).isExecutable());
    EXPECT_EQ(readFileBytes(installed(QStringLiteral("assets/branding/kavro-wordmark.path"))),
              QByteArray("KAVROPATH 1 1 1"));
    EXPECT_FALSE(QFileInfo(installed(QStringLiteral("assets/branding/kavro-wordmark.path"))).isExecutable());
    // The folder began as a private temporary one; this shows that it was opened to other users
    // before the move.
    EXPECT_EQ(
        QFileInfo(install_layout::versionFolder(options_.installFolder)).permissions() & QFile::ExeOther,
        QFile::ExeOther);
    EXPECT_EQ(readFileBytes(path(QStringLiteral("progress.txt"))), QByteArray("100"));
    EXPECT_EQ(versionsListing(), QStringList{QStringLiteral("0.9.1")});
    // Progress is written through a temporary file in the same folder, so the exact listing also
    // shows that none was left.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("installation.log"), QStringLiteral("progress.txt")}));
    const QString log = QString::fromUtf8(readFileBytes(path(QStringLiteral("installation.log"))));
    // The size is that of the payload's "#!/bin/sh\n", which is 10 bytes.
    EXPECT_TRUE(log.contains(QStringLiteral("Fichier installé : kavro (10 octets)")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("Installation terminée.\n")));
}

TEST_F(SetupRunTest, AReinstallReplacesTheEarlierVersionAndAppendsToTheLog) {
    // A file that the new payload lacks: its absence afterwards proves that the folder was
    // replaced, not merged.
    ASSERT_TRUE(writeFileBytes(installed(QStringLiteral("stale-file")), "old"));
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("installation.log")), "earlier run\n"));
    ASSERT_EQ(run(), kSetupSucceeded);
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("stale-file"))));
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("kavro"))));
    // The earlier version was set aside under a hidden name in this folder, so a single entry
    // shows that it was deleted.
    EXPECT_EQ(versionsListing(), QStringList{QStringLiteral("0.9.1")});
    EXPECT_TRUE(readFileBytes(path(QStringLiteral("installation.log"))).startsWith("earlier run\n"));
}

TEST_F(SetupRunTest, ACancelRequestStopsTheRunAndLeavesTheEarlierVersionWhole) {
    ASSERT_TRUE(writeFileBytes(installed(QStringLiteral("kavro")), "earlier"));
    // An empty file is enough, because only its existence is tested. It is there before the run
    // starts, so the run stops before writing the first file, when the staging folder already
    // exists.
    ASSERT_TRUE(writeFileBytes(path(install_layout::kCancelRequestName), ""));
    EXPECT_EQ(run(), kSetupCancelled);
    EXPECT_EQ(readFileBytes(installed(QStringLiteral("kavro"))), QByteArray("earlier"));
    EXPECT_EQ(versionsListing(), QStringList{QStringLiteral("0.9.1")});
    EXPECT_TRUE(readFileBytes(path(QStringLiteral("installation.log"))).contains("Installation annulée"));
}

TEST_F(SetupRunTest, ARefusedCommandLineTouchesNothing) {
    // Set directly on the options, so this tests how the run treats a refusal and not how the
    // parser finds one.
    options_.refusal = QStringLiteral("Option refusée : /TASKS=x");
    EXPECT_EQ(run(), kSetupRefused);
    EXPECT_FALSE(QFileInfo::exists(options_.installFolder));
    EXPECT_TRUE(readFileBytes(path(QStringLiteral("installation.log")))
                    .contains("Échec : Option refusée : /TASKS=x"));

    options_.refusal.clear();
    // With the refusal cleared the run gets as far as the payload; these 7 bytes are shorter than
    // the archive's 12-byte header.
    payload_ = "damaged";
    EXPECT_EQ(run(), kSetupRefused);
    EXPECT_FALSE(QFileInfo::exists(options_.installFolder));
}

TEST_F(SetupRunTest, AFolderThatCannotBeWrittenFailsWithoutLeftovers) {
    // A plain file named "versions" blocks creation of the folder, so the run fails before
    // anything is staged.
    ASSERT_TRUE(
        writeFileBytes(path(QStringLiteral("install/versions")), "a file where the folder should be"));
    EXPECT_EQ(run(), kSetupFailed);
    EXPECT_EQ(readFileBytes(path(QStringLiteral("install/versions"))),
              QByteArray("a file where the folder should be"));

    QFile::remove(path(QStringLiteral("install/versions")));
    // "kavro" is written as a file first, then "kavro/inside" needs a folder of that name. The run
    // thus fails with one file already staged, and the empty listing shows that the staging folder
    // went with it.
    payload_ = payload_archive::write(
        {{QStringLiteral("kavro"), "x", true}, {QStringLiteral("kavro/inside"), "y", false}});
    EXPECT_EQ(run(), kSetupFailed);
    EXPECT_EQ(versionsListing(), QStringList());
}

TEST_F(SetupRunTest, AForcedExitCodeEndsTheRunBeforeInstalling) {
    // Not one of the setup's own exit codes, which shows that the value is passed through
    // unchanged.
    environment_.forcedExitCode = 7;
    EXPECT_EQ(run(), 7);
    EXPECT_FALSE(QFileInfo::exists(install_layout::versionFolder(options_.installFolder)));
}

TEST_F(SetupRunTest, WithoutProgressOrLogFilesItStillInstalls) {
    // Empty paths turn both outputs off; the final listing shows that no file was created in their
    // place.
    options_.progressFile.clear();
    options_.logFile.clear();
    EXPECT_EQ(run(), kSetupSucceeded);
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("kavro"))));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList());
}

}  // namespace
