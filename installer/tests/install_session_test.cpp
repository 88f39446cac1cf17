/*
 * Drives InstallSession in a temporary data folder, from preparing a session and starting the
 * setup program to the final state, error text or exit code. The tests exchange files with the
 * child process in the session folder: the stepped program records its arguments and working
 * folder there and is let go by a file named release, while the real setup program carries out an
 * installation. No window timer runs here, so waitForEnd has to keep calling pollInstallProgress
 * until the session leaves Installing.
 */
#include "installer/install_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "installer/installer_locations.h"
#include "installer/setup/install_layout.h"
#include "installer/tests/test_support.h"

using namespace installer_test;

namespace {

// One text is expected for each preparation failure below, whatever its cause.
const QString kPreparationFailed =
    QStringLiteral("Impossible de préparer l’installation. Vérifiez l’espace disponible et réessayez.");

// lstat describes a symbolic link itself and not its target, so a link in place of the expected
// folder or file would not pass for it. The mask keeps the setuid, setgid and sticky bits next to
// the permissions, so a result of 0700 also means that none of those three is set.
mode_t modeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

class InstallSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    QString sessionFile(const InstallSession& session, const char* name) const {
        return session.sessionFolder() + QLatin1Char('/') + QString::fromUtf8(name);
    }
    // Gives false when the session is still Installing after waitUntil gives up. Done and Failed
    // both count as an end, so callers check the exact state afterwards.
    bool waitForEnd(InstallSession& session) {
        return waitUntil([&] {
            session.pollInstallProgress();
            return session.state() != InstallerState::Installing;
        });
    }

    // Plays the part of the local data folder: session folders and the default install folder are
    // created under it, and it is removed with the fixture.
    QTemporaryDir data_;
};

TEST_F(InstallSessionTest, StartsTheSetupProgramInItsOwnPrivateSessionFolder) {
    const QByteArray setup = steppedSetupProgram();
    InstallSession session(data_.path(), setup);
    ASSERT_TRUE(
        session.startInstallerProcess({QStringLiteral("/SILENT"), QStringLiteral("/DIR=/elsewhere")}));
    EXPECT_EQ(session.state(), InstallerState::Installing);
    const QString folder = session.sessionFolder();
    EXPECT_EQ(QFileInfo(folder).path(), installer_locations::sessionRoot(data_.path()));
    // Group and others get no access, because the executable that is about to run lies in this
    // folder.
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(sessionFile(session, "engine")), 0700u);
    EXPECT_EQ(readFileBytes(sessionFile(session, "engine")), setup);
    EXPECT_EQ(readFileBytes(sessionFile(session, "progress.txt")), QByteArray("0"));

    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(sessionFile(session, "cwd.txt")); }));
    EXPECT_EQ(readFileBytes(sessionFile(session, "cwd.txt")).trimmed(), QFile::encodeName(folder));
    // The session's own switches come first and the caller's follow. Since the setup program lets
    // a later folder switch win, /DIR=/elsewhere at the end overrides the default folder named
    // earlier in the list.
    const QStringList expected = {
        QStringLiteral("/VERYSILENT"),
        QStringLiteral("/SUPPRESSMSGBOXES"),
        QStringLiteral("/NORESTART"),
        QStringLiteral("/SP-"),
        QStringLiteral("/NOCLOSEAPPLICATIONS"),
        QStringLiteral("/NORESTARTAPPLICATIONS"),
        QStringLiteral("/DIR=") + installer_locations::defaultInstallFolder(data_.path()),
        QStringLiteral("/KVSTATUS=") + folder + QStringLiteral("/progress.txt"),
        QStringLiteral("/LOG=") + folder + QStringLiteral("/installation.log"),
        QStringLiteral("/SILENT"),
        QStringLiteral("/DIR=/elsewhere"),
    };
    // Another process writes args.txt, so it may be seen half written. Waiting for one newline per
    // expected argument, eleven here, makes sure that the comparison gets the complete list.
    ASSERT_TRUE(waitUntil(
        [&] { return readFileBytes(sessionFile(session, "args.txt")).count('\n') == expected.size(); }));
    EXPECT_EQ(
        QString::fromUtf8(readFileBytes(sessionFile(session, "args.txt"))).split('\n', Qt::SkipEmptyParts),
        expected);

    ASSERT_TRUE(writeFileBytes(sessionFile(session, "release"), ""));
    ASSERT_TRUE(waitForEnd(session));
    EXPECT_EQ(session.state(), InstallerState::Done);
    EXPECT_EQ(session.progress(), 100);
    EXPECT_FALSE(QFileInfo::exists(sessionFile(session, "engine")));       // the setup program is removed
    EXPECT_TRUE(QFileInfo::exists(sessionFile(session, "progress.txt")));  // the rest stays for the record
}

TEST_F(InstallSessionTest, ProgressIsReadFromTheFileAndNeverGoesDown) {
    const QByteArray setup = steppedSetupProgram();
    InstallSession session(data_.path(), setup);
    ASSERT_TRUE(session.startInstallerProcess({}));
    // The rows run in order on one session, so the shown value also depends on earlier rows. After
    // 40, the 20 is ignored; " +70%" raises it to 70; -5 counts as 0, and the empty and "x" files
    // hold no number, so 70 stands. Eight spaces and 99 make ten bytes, the most that is read from
    // the file, and 1000 is cut to 100.
    const struct {
        QByteArray written;
        int shown;
    } steps[] = {
        {"40", 40}, {"20", 40}, {" +70%", 70},      {"-5", 70},
        {"", 70},   {"x", 70},  {"        99", 99}, {"1000", 100},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(writeFileBytes(sessionFile(session, "progress.txt"), step.written));
        session.pollInstallProgress();
        EXPECT_EQ(session.progress(), step.shown) << step.written.toStdString();
        // This also holds for the last row: showing 100 does not end the installation, which lasts
        // until the setup program exits.
        EXPECT_EQ(session.state(), InstallerState::Installing);
    }
    ASSERT_TRUE(writeFileBytes(sessionFile(session, "release"), ""));
    ASSERT_TRUE(waitForEnd(session));
    EXPECT_EQ(session.progress(), 100);
}

TEST_F(InstallSessionTest, TheSetupProgramsExitCodeEndsInFailureAndARetryUsesANewSession) {
    // Set in this process because the setup program inherits its environment. It has to be unset
    // before the retry, or the second run would end with code 4 as well.
    qputenv("KAVRO_SETUP_EXIT_CODE", "4");
    const QByteArray setup = realSetupProgram();
    InstallSession session(data_.path(), setup);
    ASSERT_TRUE(session.startInstallerProcess({}));
    ASSERT_TRUE(waitForEnd(session));
    qunsetenv("KAVRO_SETUP_EXIT_CODE");
    EXPECT_EQ(session.state(), InstallerState::Failed);
    // Kept for the comparison after the retry, when sessionFolder() names the new session.
    const QString failedFolder = session.sessionFolder();
    EXPECT_EQ(session.errorText(), QStringLiteral("Installation interrompue (code 4). Vos projets sont "
                                                  "conservés. Réessayez sans fermer vos projets. "
                                                  "Journal : ") +
                                       failedFolder);
    EXPECT_TRUE(readFileBytes(failedFolder + QStringLiteral("/installation.log"))
                    .contains("Code de sortie imposé : 4"));
    EXPECT_FALSE(QFileInfo::exists(failedFolder + QStringLiteral("/engine")));

    ASSERT_TRUE(session.startInstallerProcess({}));
    EXPECT_NE(session.sessionFolder(), failedFolder);
    EXPECT_EQ(session.errorText(), QString());
    ASSERT_TRUE(waitForEnd(session));
    EXPECT_EQ(session.state(), InstallerState::Done);
    EXPECT_TRUE(QFileInfo::exists(install_layout::versionFolder(session.installFolder())));
}

TEST_F(InstallSessionTest, PreparationFailuresLeaveTheSessionFailed) {
    const QByteArray setup = steppedSetupProgram();
    const QString id = QStringLiteral("3f2b8c1e-9d4a-4b7e-8c2d-1a2b3c4d5e6f");
    QTemporaryDir elsewhere;
    // Each row spoils one thing the preparation needs: the data folder, the carried program, an
    // unused session folder, or a session root that is a real folder. Where the id is empty, the
    // session picks its own.
    const struct {
        const char* what;
        QString localData;
        QByteArray carried;
        QString sessionId;
        std::function<void()> arrange;
    } cases[] = {
        {"no data folder", QString(), setup, QString(), [] {}},
        {"no carried setup program", data_.path(), QByteArray(), QString(), [] {}},
        {"session folder exists", data_.path(), setup, id,
         [&] { QDir().mkpath(installer_locations::sessionRoot(data_.path()) + QLatin1Char('/') + id); }},
        {"linked session root", data_.path(), setup, QString(),
         [&] {
             QDir().mkpath(data_.filePath(QStringLiteral("Kavro")));
             // The row before has created the session root as an ordinary folder, and QFile::link
             // does not replace an existing entry. Without the removal there would be no link to
             // test.
             QDir(installer_locations::sessionRoot(data_.path())).removeRecursively();
             QFile::link(elsewhere.path(), installer_locations::sessionRoot(data_.path()));
         }},
    };
    for (const auto& c : cases) {
        c.arrange();
        InstallSession session(c.localData, c.carried, c.sessionId);
        EXPECT_FALSE(session.startInstallerProcess({})) << c.what;
        EXPECT_EQ(session.state(), InstallerState::Failed) << c.what;
        EXPECT_EQ(session.errorText(), kPreparationFailed) << c.what;
    }
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());  // nothing was written through the link
}

TEST_F(InstallSessionTest, ASilentRunWaitsForTheEndAndGivesTheExitCode) {
    const QByteArray setup = realSetupProgram();
    const QString id = QStringLiteral("0a1b2c3d-4e5f-4a6b-9c8d-7e6f5a4b3c2d");
    InstallSession session(data_.path(), setup, id);
    EXPECT_EQ(session.runSilentInstall({}), 0);
    EXPECT_EQ(session.sessionFolder(),
              installer_locations::sessionRoot(data_.path()) + QLatin1Char('/') + id);
    EXPECT_FALSE(QDir(install_layout::versionFolder(session.installFolder())).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(session.sessionFolder() + QStringLiteral("/engine")));
    EXPECT_TRUE(readFileBytes(session.sessionFolder() + QStringLiteral("/installation.log"))
                    .contains("Installation terminée."));

    InstallSession again(data_.path(), setup, id);  // the same capture session cannot run twice
    // The first run's folder is still there because its log is kept, so preparing the same id
    // again fails. The 2 reports that failure and does not come from the setup program.
    EXPECT_EQ(again.runSilentInstall({}), 2);
}

TEST_F(InstallSessionTest, LaunchesTheInstalledProgramInItsFolder) {
    InstallSession session(data_.path(), steppedSetupProgram());
    session.setInstallFolder(data_.filePath(QStringLiteral("Chosen/Kavro")));
    const QString program = install_layout::installedProgram(session.installFolder());
    // A script stands where the installed program belongs. It writes to a relative path, so the
    // marker appears in the version folder only if the launch made that the working folder.
    ASSERT_TRUE(writeFileBytes(program, "#!/bin/sh\npwd > launched.txt\n"));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    session.launchInstalledApp();
    const QString marker =
        install_layout::versionFolder(session.installFolder()) + QStringLiteral("/launched.txt");
    // The shell creates launched.txt before pwd has written to it, so waiting for the file alone
    // could read it while it is empty.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(marker) && !readFileBytes(marker).isEmpty(); }));
    EXPECT_EQ(readFileBytes(marker).trimmed(),
              QFile::encodeName(install_layout::versionFolder(session.installFolder())));
}

}  // namespace
