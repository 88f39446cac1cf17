// The installer program as a caller sees it: its modes and exit codes, with the real setup program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "installer/installer_locations.h"
#include "installer/setup/install_layout.h"
#include "installer/tests/test_support.h"

using namespace installer_test;

namespace {

// Has the form that isSessionId accepts: lower case, with 4 opening the third group and a the
// fourth.
const QString kSessionId = QStringLiteral("5d9e0f1a-2b3c-4d5e-af60-718293a4b5c6");

// Runs the installer as a separate process. Changes to environment_ count from the next start(),
// which hands the variables over. run() is start() followed by finish(); a test that has to act
// while the installer is running calls the two separately.
class InstallerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        // Qt takes the local data folder from XDG_DATA_HOME on Linux, so sessions and default
        // installations land in data_ and not in the user's own folder. The offscreen platform
        // lets the window code run without a display.
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void start(const QStringList& arguments) {
        installer_.setProcessEnvironment(environment_);
        installer_.start(QStringLiteral(KAVRO_INSTALLER_PROGRAM), arguments);
        ASSERT_TRUE(installer_.waitForStarted());
    }
    // A crash gives -1, which matches no exit code expected below.
    int finish() {
        EXPECT_TRUE(installer_.waitForFinished(120000));
        return installer_.exitStatus() == QProcess::NormalExit ? installer_.exitCode() : -1;
    }
    int run(const QStringList& arguments) {
        start(arguments);
        return finish();
    }

    // These paths are worked out from data_, so they do not apply in the exit code matrix, where
    // each row gets a folder of its own.
    QString installFolder() const { return installer_locations::defaultInstallFolder(data_.path()); }
    QString sessionRoot() const { return installer_locations::sessionRoot(data_.path()); }
    QString captureSession() const { return sessionRoot() + QLatin1Char('/') + kSessionId; }
    QStringList sessions() const { return QDir(sessionRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir data_;
    // Starts as a copy of the system environment, so the child keeps entries such as PATH while
    // the tests add or remove single variables.
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess installer_;
};

TEST_F(InstallerProgramTest, ASilentRunInstallsAndCleansItsSessionUp) {
    EXPECT_EQ(run({QStringLiteral("/SILENT")}), 0);
    EXPECT_FALSE(QDir(install_layout::versionFolder(installFolder())).isEmpty());
    ASSERT_EQ(sessions().size(), 1);
    const QString session = sessionRoot() + QLatin1Char('/') + sessions()[0];
    // entryList sorts by name unless told otherwise, which makes the order of the two files
    // predictable. The setup program's copy, engine, must be gone.
    EXPECT_EQ(QDir(session).entryList(QDir::Files),
              (QStringList{QStringLiteral("installation.log"), QStringLiteral("progress.txt")}));
    EXPECT_EQ(readFileBytes(session + QStringLiteral("/progress.txt")), QByteArray("100"));
}

TEST_F(InstallerProgramTest, TheTailGoesOnToTheSetupProgramAfterItsOwnSwitches) {
    const QString chosen = data_.filePath(QStringLiteral("chosen"));
    // The installer passes its default folder first and the caller's tail after it, so the setup
    // program uses the later /DIR and the default folder is not created.
    EXPECT_EQ(run({QStringLiteral("/silent"), QStringLiteral("/DIR=") + chosen}), 0);
    EXPECT_FALSE(QDir(install_layout::versionFolder(chosen)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(installFolder()));
}

TEST_F(InstallerProgramTest, ExitCodeMatrix) {
    // The codes have different origins. 4 and 3 are forced on the setup program and come through
    // unchanged, and 1 is its own refusal of /GROUP. 2 is the installer's answer when it turns the
    // session switches down or cannot write the preview.
    const struct {
        const char* what;
        QStringList arguments;
        const char* forcedSetupCode;  // nullptr: the setup program decides
        int expected;
    } cases[] = {
        {"silent success", {QStringLiteral("/VERYSILENT")}, nullptr, 0},
        {"capture session success",
         {QStringLiteral("/PRENOLITESESSION=") + kSessionId, QStringLiteral("/VERYSILENT")},
         nullptr,
         0},
        {"setup failure passed through", {QStringLiteral("/SILENT")}, "4", 4},
        {"other setup code passed through", {QStringLiteral("/SILENT")}, "3", 3},
        {"setup refuses an unknown switch",
         {QStringLiteral("/SILENT"), QStringLiteral("/GROUP=Kavro")},
         nullptr,
         1},
        {"session without very-silent", {QStringLiteral("/PRENOLITESESSION=") + kSessionId}, nullptr, 2},
        {"session with an upper-case id",
         {QStringLiteral("/PRENOLITESESSION=") + kSessionId.toUpper(), QStringLiteral("/VERYSILENT")},
         nullptr,
         2},
        {"session with a folder switch",
         {QStringLiteral("/PRENOLITESESSION=") + kSessionId, QStringLiteral("/VERYSILENT"),
          QStringLiteral("/DIR=/tmp/x")},
         nullptr,
         2},
        {"preview that cannot be written",
         {QStringLiteral("/PREVIEW=") + data_.filePath(QStringLiteral("missing/idle.png"))},
         nullptr,
         2},
    };
    for (const auto& c : cases) {
        // The first row installs into its data folder. If the rows shared one, the check below
        // that no Kavro folder exists would fail for the rows that expect 2.
        QTemporaryDir data;
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        // Clears what an earlier row may have forced; otherwise the 3 would still apply to the row
        // that expects the refusal code 1.
        environment_.remove(QStringLiteral("KAVRO_SETUP_EXIT_CODE"));
        if (c.forcedSetupCode)
            environment_.insert(QStringLiteral("KAVRO_SETUP_EXIT_CODE"),
                                QString::fromLatin1(c.forcedSetupCode));
        EXPECT_EQ(run(c.arguments), c.expected) << c.what;
        // The session root lies inside the Kavro folder, so its absence shows that the run ended
        // before a session was prepared.
        if (c.expected == 2) {
            EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("Kavro")))) << c.what;
        }
    }
}

TEST_F(InstallerProgramTest, ACancelRequestDuringTheRunEndsWithFive) {
    const QString earlier = install_layout::installedProgram(installFolder());
    // An installed program from before the run, which a cancelled run has to leave byte for byte
    // as it was.
    ASSERT_TRUE(writeFileBytes(earlier, "earlier version"));
    // Without a forced code the setup program stops itself; with "0" it ends as if it had
    // succeeded. Both must give 5, so a setup code of 0 cannot be taken as success once a cancel
    // was requested. The cast gives both entries one type, which the list needs in order to
    // compile.
    for (const char* forcedSetupCode : {static_cast<const char*>(nullptr), "0"}) {
        // Both passes use the same session id, and a session folder that already exists is
        // refused, so the first pass's folder has to go.
        QDir(sessionRoot()).removeRecursively();
        environment_.insert(QStringLiteral("KAVRO_SETUP_STEP_DELAY_MS"), QStringLiteral("1500"));
        environment_.remove(QStringLiteral("KAVRO_SETUP_EXIT_CODE"));
        if (forcedSetupCode)
            environment_.insert(QStringLiteral("KAVRO_SETUP_EXIT_CODE"),
                                QString::fromLatin1(forcedSetupCode));
        start({QStringLiteral("/PRENOLITESESSION=") + kSessionId, QStringLiteral("/VERYSILENT")});
        // Once the log exists, the session folder is in place and the run is under way, so the
        // request arrives in the middle of it.
        ASSERT_TRUE(waitUntil(
            [&] { return QFileInfo::exists(captureSession() + QStringLiteral("/installation.log")); }));
        ASSERT_TRUE(
            writeFileBytes(captureSession() + QLatin1Char('/') + install_layout::kCancelRequestName, ""));
        EXPECT_EQ(finish(), 5) << (forcedSetupCode ? "setup ends with 0" : "setup stops itself");
        EXPECT_EQ(readFileBytes(earlier), QByteArray("earlier version"));
        EXPECT_FALSE(QFileInfo::exists(captureSession() + QStringLiteral("/engine")));
    }
}

TEST_F(InstallerProgramTest, APreviewWritesTheIdleWindowAsPng) {
    const QString png = data_.filePath(QStringLiteral("idle.png"));
    EXPECT_EQ(run({QStringLiteral("/PREVIEW=") + data_.filePath(QStringLiteral("first.png")),
                   QStringLiteral("/PREVIEW=") + png}),
              0);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The pixel size varies with the window's scale, so the proportions are compared: 1080 / 700
    // is about 1.543, and the 0.01 allows for rounding to whole pixels.
    EXPECT_NEAR(double(image.width()) / image.height(), 1080.0 / 700.0, 0.01);
    EXPECT_FALSE(
        QFileInfo::exists(data_.filePath(QStringLiteral("first.png"))));  // the last preview switch wins
    EXPECT_FALSE(QFileInfo::exists(sessionRoot()));                       // nothing was installed
}

}  // namespace
