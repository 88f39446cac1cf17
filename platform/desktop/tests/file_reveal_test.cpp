// Showing a file: what the desktop is asked, with a stand-in desktop and against a file manager on
// a private session bus of the test's own.

#include "platform/desktop/file_reveal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <optional>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"

// D-Bus answers reach their watchers through the event loop, so the bus tests need an application
// object.
KAVRO_QT_TEST_APPLICATION(QCoreApplication);

namespace kavro {
namespace {

using testing::waitUntil;

// A desktop that records what it is asked and answers as told.
struct RecordingDesktop {
    bool fileManagerAnswers = true;
    bool folderOpens = true;
    QList<QUrl> shown;
    QList<QUrl> opened;

    // The functions capture this, so the RecordingDesktop must outlive what it returns. Its answer
    // is given before the call returns, which lets a test check the outcome without running the
    // event loop.
    DesktopReveal reveal() {
        return {[this](const QUrl& file, DesktopReveal::Answer answer) {
                    shown << file;
                    answer(fileManagerAnswers);
                },
                [this](const QUrl& folder) {
                    opened << folder;
                    return folderOpens;
                }};
    }
};

// The first two fields set how the desktop answers; the last two are what is expected: whether the
// folder is asked for, and the value passed to done.
struct RevealCase {
    bool fileManagerAnswers;
    bool folderOpens;
    bool folderAsked;
    bool revealed;
};

class RevealFile : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealFile, AsksTheFileManagerFirstAndOpensTheFolderOnlyWhenItDoesNotAnswer) {
    const RevealCase c = GetParam();
    RecordingDesktop desktop{c.fileManagerAnswers, c.folderOpens, {}, {}};
    std::optional<bool> revealed;
    revealFile("/films/été 2026/fin.mp4", desktop.reveal(), [&](bool done) { revealed = done; });
    // The file manager gets an encoded URI: each é is the two UTF-8 bytes %C3%A9 and the space is
    // %20.
    EXPECT_EQ(desktop.shown, QList<QUrl>{QUrl("file:///films/%C3%A9t%C3%A9%202026/fin.mp4")});
    EXPECT_EQ(desktop.opened,
              c.folderAsked ? QList<QUrl>{QUrl::fromLocalFile("/films/été 2026")} : QList<QUrl>{});
    EXPECT_EQ(revealed, c.revealed);
}

// Three rows cover the decision: once the file manager has answered, the folder is not asked for,
// so its result cannot matter. With false and true the folder saves the reveal; with false and
// false it fails.
INSTANTIATE_TEST_SUITE_P(Answers, RevealFile,
                         ::testing::Values(RevealCase{true, true, false, true},
                                           RevealCase{false, true, true, true},
                                           RevealCase{false, false, true, false}));

// The file manager's side: records the calls on its object and answers each.
class FileManagerObject : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls << message;
        // Without this reply the caller would wait until its time ran out and take that as a
        // failure. Returning true then tells Qt that the message was handled.
        connection.send(message.createReply());
        return true;
    }
    QList<QDBusMessage> calls;
};

// A session bus of the test's own: a dbus-daemon on a local socket, gone with the test.
class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override {
        // With --nofork the daemon stays the process that QProcess started, so TearDown can end
        // it; --print-address=1 writes the bus address to standard output, where it is read below.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted()) << "dbus-daemon is needed (package dbus-daemon)";
        // Waits for a whole line, so a partly written address is not read.
        ASSERT_TRUE(waitUntil([&] { return daemon.canReadLine(); }, 30'000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "reveal-client"));
        ASSERT_TRUE(client->isConnected()) << qPrintable(client->lastError().message());
    }
    void TearDown() override {
        // The connections are given up while the daemon still runs. Only one test opens
        // "file-manager"; for the others that disconnect has no effect.
        client.reset();
        QDBusConnection::disconnectFromBus("reveal-client");
        QDBusConnection::disconnectFromBus("file-manager");
        daemon.terminate();
        daemon.waitForFinished();
    }
    std::optional<bool> showItems(const QUrl& file) {
        std::optional<bool> answer;
        showItemsOnBus(*client, file, [&](bool shown) { answer = shown; });
        // The callback writes to a local, so the answer must arrive before this returns. The 30 s
        // bound is well above the 5 s allowed for the D-Bus call, so even a call that times out
        // has answered by then.
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, 30'000));
        return answer;
    }

    QProcess daemon;
    QString address;
    std::unique_ptr<QDBusConnection> client;
};

TEST_F(PrivateBus, TheFileManagerIsAskedToShowTheItemByItsUri) {
    QDBusConnection fileManager = QDBusConnection::connectToBus(address, "file-manager");
    FileManagerObject object;
    // The object is registered before the service name, so a call sent to that name already finds
    // it.
    ASSERT_TRUE(fileManager.registerVirtualObject("/org/freedesktop/FileManager1", &object));
    ASSERT_TRUE(fileManager.registerService("org.freedesktop.FileManager1"));

    EXPECT_EQ(showItems(QUrl::fromLocalFile("/films/fin du montage.mp4")), true);
    ASSERT_EQ(object.calls.size(), 1);
    const QDBusMessage& call = object.calls[0];
    EXPECT_EQ(call.interface(), "org.freedesktop.FileManager1");
    EXPECT_EQ(call.member(), "ShowItems");
    EXPECT_EQ(call.arguments().value(0).toStringList(), QStringList{"file:///films/fin%20du%20montage.mp4"});
    EXPECT_EQ(call.arguments().value(1).toString(), QString());
    // The object is a local, while the named connection stays open until TearDown, so it is taken
    // off the connection before it is destroyed.
    fileManager.unregisterObject("/org/freedesktop/FileManager1");
}

TEST_F(PrivateBus, NoFileManagerOnTheBusAnswersFalse) {
    EXPECT_EQ(showItems(QUrl::fromLocalFile("/films/fin.mp4")), false);
}

TEST(SessionBus, ABusThatIsNotConnectedAnswersFalseAtOnce) {
    std::optional<bool> answer;
    // No daemon and no waiting are needed: the connection attempt fails, and showItemsOnBus
    // answers before it returns.
    showItemsOnBus(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "nowhere"),
                   QUrl::fromLocalFile("/films/fin.mp4"), [&](bool shown) { answer = shown; });
    EXPECT_EQ(answer, false);
    QDBusConnection::disconnectFromBus("nowhere");
}

}  // namespace
}  // namespace kavro
