/*
 * Starts the built setup program as a separate process and judges it by its exit code and the
 * files it leaves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "installer/setup/install_layout.h"

namespace {

int runSetupProgram(const QStringList& arguments) {
    QProcess setup;
    setup.start(QStringLiteral(KAVRO_SETUP_PROGRAM), arguments);
    // Also false when the program could not be started.
    EXPECT_TRUE(setup.waitForFinished(60000));
    // An exit code means something only after a normal exit; -1 is none of the setup's own codes.
    return setup.exitStatus() == QProcess::NormalExit ? setup.exitCode() : -1;
}

TEST(SetupProgram, InstallsWhatItCarries) {
    QTemporaryDir folder;
    const QString install = folder.filePath(QStringLiteral("Kavro"));
    EXPECT_EQ(
        runSetupProgram({QStringLiteral("/VERYSILENT"), QStringLiteral("/DIR=") + install,
                         QStringLiteral("/KVSTATUS=") + folder.filePath(QStringLiteral("progress.txt"))}),
        0);
    // Asks only for some content, since the files depend on what was packed into the program.
    EXPECT_FALSE(QDir(install_layout::versionFolder(install)).isEmpty());
    QFile progress(folder.filePath(QStringLiteral("progress.txt")));
    ASSERT_TRUE(progress.open(QIODevice::ReadOnly));
    EXPECT_EQ(progress.readAll(), QByteArray("100"));
}

TEST(SetupProgram, RefusesASwitchItDoesNotKnow) {
    QTemporaryDir folder;
    const QString install = folder.filePath(QStringLiteral("Kavro"));
    // The folder is valid, so the refusal comes from /GROUP alone.
    EXPECT_EQ(runSetupProgram({QStringLiteral("/DIR=") + install, QStringLiteral("/GROUP=Kavro")}), 1);
    EXPECT_FALSE(QDir(install).exists());
}

}  // namespace
