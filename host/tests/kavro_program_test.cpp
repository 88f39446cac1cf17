// Starts the real host program with its application library, headless, as another program
// handing a video to the editor would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <future>

#include "platform/instance/handoff_frame.h"
#include "platform/instance/handoff_sender.h"
#include "platform/instance/instance_lock.h"
#include "platform/instance/instance_names.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"

// This process shows no window itself; the programs it starts create their own application object.
KAVRO_QT_TEST_APPLICATION(QCoreApplication);

namespace kavro {
namespace {

using testing::waitUntil;

// The exit codes as a calling program sees them, written as numbers so that a changed HostExitCode
// value fails here.
constexpr int kHandedOver = 0;
constexpr int kGateFailed = 3;
const QString kRequest = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Each test has its own runtime, data and media folders, so its lock, socket and result files
// cannot meet those of another test or of an editor the user has open.
class KavroProgram : public ::testing::Test {
protected:
    void SetUp() override {
        environment_ = QProcessEnvironment::systemEnvironment();
        // The runtime folder decides where the lock and socket go, the data folder where result
        // files go. The backend variables are removed so that the settings of whoever runs the
        // tests do not reach the program.
        environment_.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment_.insert("XDG_DATA_HOME", data_.path());
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
        environment_.remove("KAVRO_BACKEND_URL");
        environment_.remove("KAVRO_BACKEND_KEY");
    }

    void TearDown() override {
        if (first_.state() != QProcess::NotRunning) {
            // The first instance must be gone before the fixture's members are destroyed, since
            // they delete the folders it is using.
            first_.kill();
            first_.waitForFinished(10000);
        }
    }

    // Built with the same functions as the host's own path. It matches only while the host's
    // private folder is XDG_RUNTIME_DIR itself and both sides compute the same key.
    QString socketPath() const { return instancePaths(runtime_.path(), instanceKey(::getuid())).socket; }
    QString resultPath(const QString& id) const {
        return data_.filePath("Molvane/Kavro/ImportResults/" + id + ".json");
    }

    void startFirst(const QStringList& arguments = {}) {
        first_.setProcessEnvironment(environment_);
        first_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first_.start(KAVRO_HOST_PROGRAM, arguments);
        ASSERT_TRUE(first_.waitForStarted());
        // A started process has not yet passed the gate. The socket file appears once it holds the
        // lock and listens, and only then can a second start hand over to it.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(socketPath()); }, 20000));
    }

    // Runs a later start to its end and returns its exit code. The code means something only after
    // a normal exit, so that is checked first. A null environment stands for the fixture's own.
    int startSecond(const QStringList& arguments, const QProcessEnvironment* environment = nullptr) {
        QProcess second;
        second.setProcessEnvironment(environment ? *environment : environment_);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(KAVRO_HOST_PROGRAM, arguments);
        EXPECT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        return second.exitCode();
    }

    // The application of the first instance writes an error result for a request it refuses.
    bool refusedRequestReachedTheApplication(const QString& id) {
        // The hand-off is accepted as soon as the request is queued, before the application has
        // looked at the path, so the second start may exit before this file exists.
        return waitUntil([&] { return QFile::exists(resultPath(id)); }, 20000) &&
               QFile(resultPath(id)).open(QIODevice::ReadOnly);
    }

    bool sendRaw(const QByteArray& frame) {
        // The send runs on its own thread so that this one can keep processing events and notice a
        // delay of over 15 seconds. get then waits for the thread, which keeps the captured
        // references valid.
        auto sent = std::async(std::launch::async, [&] { return sendHandoff(socketPath(), frame); });
        EXPECT_TRUE(waitUntil(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000));
        return sent.get();
    }

    QTemporaryDir runtime_;
    QTemporaryDir data_;
    QTemporaryDir media_;
    QProcessEnvironment environment_;
    QProcess first_;
};

TEST_F(KavroProgram, SecondStartHandsItsImportToTheFirstAndExitsZero) {
    startFirst();
    const QString clip = media_.filePath("clip.mp4");
    QFile(clip).open(QIODevice::WriteOnly);
    EXPECT_EQ(startSecond({"--import-media", clip, "--import-request", kRequest}), kHandedOver);
    EXPECT_EQ(startSecond({"--import-media", clip}), kHandedOver);
    EXPECT_EQ(startSecond({}), kHandedOver);
    // An empty path is a valid command line and counts as a start without a path, like the one
    // before it.
    EXPECT_EQ(startSecond({"--import-media", ""}), kHandedOver);
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(KavroProgram, HandedOverRequestReachesTheApplicationWhichChecksThePath) {
    startFirst();
    // The host hands any path over; the application refuses a relative one and says so in the
    // request's result file.
    EXPECT_EQ(startSecond({"--import-media", "relative/clip.mp4", "--import-request", kRequest}),
              kHandedOver);
    ASSERT_TRUE(refusedRequestReachedTheApplication(kRequest));
    QFile result(resultPath(kRequest));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // Compared byte for byte: key order, the absence of spaces and the final newline are all part
    // of what a reader of the file gets.
    EXPECT_EQ(result.readAll(), "{\"schema_version\":1,\"request_id\":\"" + kRequest.toUtf8() +
                                    "\",\"status\":\"error\",\"error_code\":\"invalid_media\"}\n");
}

TEST_F(KavroProgram, FirstStartGivesItsOwnArgumentsToTheApplication) {
    // No hand-off takes place here: the arguments go from runnerMain straight to the application
    // library, which must refuse the relative path in the same way.
    startFirst({"--import-media", "relative/clip.mp4", "--import-request", kRequest});
    EXPECT_TRUE(refusedRequestReachedTheApplication(kRequest));
}

TEST_F(KavroProgram, MalformedCommandLinesAreRefusedWithExitThree) {
    // A first instance has to be running, because only a start that finds the lock held parses its
    // arguments at the gate. The list has an option without its value, an id left out, an extra
    // argument, an unknown option and an id of 35 characters.
    startFirst();
    const std::vector<QStringList> malformed = {
        {"--import-media"},
        {"--import-media", "/v/a.mp4", "--import-request"},
        {"--import-media", "/v/a.mp4", "--import-request", kRequest, "extra"},
        {"--open", "/v/a.mp4"},
        {"--import-media", "/v/a.mp4", "--import-request", kRequest.left(35)},
    };
    for (const QStringList& arguments : malformed)
        EXPECT_EQ(startSecond(arguments), kGateFailed) << arguments.join(' ').toStdString();
}

TEST_F(KavroProgram, SecondStartNeedsNoDisplay) {
    startFirst();
    QProcessEnvironment noDisplay = environment_;
    // With xcb and no display, creating a QApplication would end the process with an error. Exit
    // code 0 therefore shows that a later start finishes before that point.
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");
    EXPECT_EQ(startSecond({}, &noDisplay), kHandedOver);
}

TEST_F(KavroProgram, RunningInstanceRefusesBadFrames) {
    startFirst();
    // One byte above the largest payload allowed.
    EXPECT_FALSE(sendRaw(handoffFrame(QByteArray(kHandoffMaxPayloadBytes + 1, '\0'))));
    // The payload is the one accepted in the last line, so the refusal comes from the frame's
    // second argument alone.
    EXPECT_FALSE(sendRaw(handoffFrame(handoffPayload({}), 0x4B415632)));
    EXPECT_FALSE(sendRaw(handoffFrame("/v/a.mp4")));  // no NUL at all
    EXPECT_FALSE(sendRaw(handoffFrame(QByteArray("/v/a.mp4") + '\0' + "short" + '\0')));
    // A good frame after four refused ones shows that the instance still serves.
    EXPECT_TRUE(sendRaw(handoffFrame(handoffPayload({}))));
}

TEST_F(KavroProgram, LockHeldByAnInstanceThatNeverListensFailsWithExitThree) {
    // The test holds the lock itself and opens no socket. The second start finds the lock held,
    // cannot deliver its request and gives up with the gate's exit code.
    InstanceLock held(instancePaths(runtime_.path(), instanceKey(::getuid())).lockFile);
    ASSERT_EQ(held.state(), InstanceLock::State::Acquired);
    EXPECT_EQ(startSecond({}), kGateFailed);
}

TEST_F(KavroProgram, MissingApplicationLibraryEndsWithExitOne) {
    QTemporaryDir alone;
    const QString program = alone.filePath("kavro");
    // Only the program is copied, so the application library is not beside it and loading fails
    // after the gate has been passed.
    ASSERT_TRUE(QFile::copy(KAVRO_HOST_PROGRAM, program));
    QProcess start;
    start.setProcessEnvironment(environment_);
    // Forwards standard output only; standard error stays captured for the check of the message
    // below.
    start.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    start.start(program, {});
    ASSERT_TRUE(start.waitForFinished(30000));
    EXPECT_EQ(start.exitCode(), 1);
    EXPECT_TRUE(start.readAllStandardError().startsWith("kavro: "));
}

}  // namespace
}  // namespace kavro
