/*
 * Tests the host window against a bare method channel that plays the application. The helper call
 * sends a method to the host and waits for its reply, while received logs what the host sends the
 * other way, so a test can check both directions. The cases cover when the window first shows, how
 * a close request is answered and what the protection flag changes.
 */
#include "host/host_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "host/import_bridge.h"
#include "platform/channels/channel_names.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"

KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

using testing::processPendingEvents;
using testing::waitUntil;

// The application's end of the lifecycle channel, recording what the host sends.
class HostWindowTest : public ::testing::Test {
protected:
    // The handler leaves the result unanswered: what moves the window on is a separate
    // closeHandled or allowClose call, not a reply to requestClose.
    void SetUp() override {
        app.setMethodCallHandler(
            [this](const MethodCall& call, const MethodResult&) { received << call.method; });
    }

    MethodReply call(const QString& method, const QVariant& arguments = {}) {
        std::optional<MethodReply> reply;
        app.invokeMethod(method, arguments, [&](const MethodReply& r) { reply = r; });
        // The reply arrives through the event loop. If none comes, the expectation fails and the
        // caller gets a not-implemented reply instead of reading an empty optional.
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        return reply.value_or(MethodReply::notImplemented());
    }

    ChannelLink link;
    ImportBridge bridge{std::nullopt};
    HostWindow window{link, bridge};
    MethodChannel app{kLifecycleChannel, link.appSide()};
    QStringList received;
};

TEST_F(HostWindowTest, StaysHiddenUntilTheApplicationGivesItsView) {
    EXPECT_EQ(window.windowTitle(), "Kavro");
    EXPECT_EQ(window.size(), QSize(1280, 720));
    window.attachChannels();
    processPendingEvents();
    EXPECT_FALSE(window.isVisible());
    window.setContentWidget(new QLabel("vue"));
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
}

TEST_F(HostWindowTest, CloseBeforeTheChannelExistsClosesAtOnce) {
    window.show();
    // With no channel attached there is nobody to ask, so the first close succeeds.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(HostWindowTest, RequestCloseIsSentOnceUntilTheApplicationAnswers) {
    window.attachChannels();
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.close());
    processPendingEvents();
    EXPECT_EQ(received, QStringList{"requestClose"});
    EXPECT_TRUE(window.closeRequestPending());

    // closeHandled ends the pending request but keeps the window open, so the next close asks
    // again and the log grows from one entry to two.
    EXPECT_TRUE(call("closeHandled").isSuccess());
    EXPECT_FALSE(window.closeRequestPending());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.close());
    processPendingEvents();
    EXPECT_EQ(received, (QStringList{"requestClose", "requestClose"}));

    // allowClose closes the window by itself, with no further close from the test. The log still
    // holds two entries afterwards, so that closing asked no third time.
    EXPECT_TRUE(call("allowClose").isSuccess());
    ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_TRUE(window.closeAllowed());
    EXPECT_EQ(received.size(), 2);
}

TEST_F(HostWindowTest, ProtectDecidesTheEndOfSessionOnly) {
    window.attachChannels();
    EXPECT_TRUE(window.answerEndSession());
    EXPECT_TRUE(call("protect", true).isSuccess());
    EXPECT_FALSE(window.answerEndSession());

    // The flag must be a real boolean: the integer 1 is an error rather than true, and so is a
    // call without an argument.
    const MethodReply wrong = call("protect", 1);
    EXPECT_TRUE(wrong.isError());
    EXPECT_EQ(wrong.errorCode, "invalid");
    EXPECT_EQ(wrong.errorMessage, "Expected protection flag");
    EXPECT_FALSE(wrong.errorDetails.isValid());
    EXPECT_FALSE(window.answerEndSession());  // unchanged by the refused call
    EXPECT_TRUE(call("protect").isError());

    // The close button behaves the same protected or not.
    window.show();
    EXPECT_FALSE(window.close());
    processPendingEvents();
    EXPECT_EQ(received, QStringList{"requestClose"});

    EXPECT_TRUE(call("protect", false).isSuccess());
    EXPECT_TRUE(window.answerEndSession());
    EXPECT_TRUE(call("somethingElse").isNotImplemented());
}

TEST_F(HostWindowTest, DetachedWindowClosesWithoutAsking) {
    window.attachChannels();
    // Detaching brings back the behaviour of a window that never had channels.
    window.detachChannels();
    window.show();
    EXPECT_TRUE(window.close());
    processPendingEvents();
    EXPECT_TRUE(received.isEmpty());
}

}  // namespace
}  // namespace kavro
