/*
 * Checks what callers and handlers of a channel can rely on when two sides are joined by a
 * ChannelLink. A test sets a handler on one side, invokes a method from the other, and then runs
 * processPendingEvents, because neither the call nor its reply arrives before the event loop runs.
 * Results are captured by reference in locals and checked afterwards.
 */
#include "platform/channels/method_channel.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/channels/channel_link.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"

// Queued calls are delivered by the event loop, which needs an application object for as long as
// the tests run.
KAVRO_QT_TEST_APPLICATION(QCoreApplication);

namespace kavro {
namespace {

using testing::processPendingEvents;

// The link comes first because members are built in order and destroyed in reverse: each channel
// takes its side from the link when built and keeps only a reference to it.
struct ChannelPair {
    ChannelLink link;
    MethodChannel host{"test/channel", link.hostSide()};
    MethodChannel app{"test/channel", link.appSide()};
};

TEST(MethodChannel, DeliversQueuedNeverInsideTheCall) {
    ChannelPair pair;
    std::optional<MethodCall> received;
    pair.host.setMethodCallHandler([&](const MethodCall& call, const MethodResult& result) {
        received = call;
        result.success(QVariantList{1, 2});
    });
    std::optional<MethodReply> reply;
    pair.app.invokeMethod("takePending", QVariant(true), [&](const MethodReply& r) { reply = r; });
    // The handler is set and the call is sent, yet nothing has run: delivery waits for the event
    // loop.
    EXPECT_FALSE(received.has_value());
    processPendingEvents();
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->method, "takePending");
    EXPECT_EQ(received->arguments, QVariant(true));
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->isSuccess());
    EXPECT_EQ(reply->value, QVariant(QVariantList{1, 2}));
}

TEST(MethodChannel, ErrorReplyKeepsCodeAndMessage) {
    ChannelPair pair;
    pair.host.setMethodCallHandler([](const MethodCall&, const MethodResult& result) {
        result.error("invalid", "Expected protection flag");
        result.success();  // a second answer is dropped
    });
    // A list rather than an optional, so a second delivery would show up as size 2 instead of
    // overwriting the first.
    std::vector<MethodReply> replies;
    pair.app.invokeMethod("protect", 1, [&](const MethodReply& r) { replies.push_back(r); });
    processPendingEvents();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].isError());
    EXPECT_EQ(replies[0].errorCode, "invalid");
    EXPECT_EQ(replies[0].errorMessage, "Expected protection flag");
}

TEST(MethodChannel, NoHandlerOrDroppedResultAnswersNotImplemented) {
    ChannelPair pair;
    std::optional<MethodReply> withoutHandler;
    pair.app.invokeMethod("takePending", {}, [&](const MethodReply& r) { withoutHandler = r; });
    processPendingEvents();
    ASSERT_TRUE(withoutHandler.has_value());
    EXPECT_TRUE(withoutHandler->isNotImplemented());

    // This handler returns without answering or keeping a copy, so the reply comes from the
    // destruction of the result's shared state.
    pair.host.setMethodCallHandler([](const MethodCall&, const MethodResult&) {});
    std::optional<MethodReply> dropped;
    pair.app.invokeMethod("anything", {}, [&](const MethodReply& r) { dropped = r; });
    processPendingEvents();
    ASSERT_TRUE(dropped.has_value());
    EXPECT_TRUE(dropped->isNotImplemented());
}

TEST(MethodChannel, DestroyedChannelRemovesItsHandler) {
    ChannelLink link;
    MethodChannel app("test/channel", link.appSide());
    int calls = 0;
    {
        // The host is gone before the call is sent, so calls stays 0 and the caller gets the same
        // answer as if no handler had ever been set.
        MethodChannel host("test/channel", link.hostSide());
        host.setMethodCallHandler([&](const MethodCall&, const MethodResult& result) {
            ++calls;
            result.success();
        });
    }
    std::optional<MethodReply> reply;
    app.invokeMethod("x", {}, [&](const MethodReply& r) { reply = r; });
    processPendingEvents();
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->isNotImplemented());
}

TEST(MethodChannel, ChannelsWithOtherNamesAreSeparate) {
    ChannelLink link;
    MethodChannel hostImport("com.molvane.kavro/import", link.hostSide());
    MethodChannel appLifecycle("com.molvane.kavro/lifecycle", link.appSide());
    MethodChannel appImport("com.molvane.kavro/import", link.appSide());
    // Both handlers write to one list under different prefixes, so the single entry
    // "import:pending" proves that the import handler ran once and the lifecycle handler did not.
    QStringList seen;
    appLifecycle.setMethodCallHandler(
        [&](const MethodCall& c, const MethodResult&) { seen << "lifecycle:" + c.method; });
    appImport.setMethodCallHandler(
        [&](const MethodCall& c, const MethodResult&) { seen << "import:" + c.method; });
    hostImport.invokeMethod("pending");
    processPendingEvents();
    EXPECT_EQ(seen, QStringList{"import:pending"});
}

TEST(MethodChannel, CallsArriveInTheOrderSent) {
    ChannelPair pair;
    QStringList seen;
    pair.app.setMethodCallHandler([&](const MethodCall& c, const MethodResult&) { seen << c.method; });
    // All three calls are queued before the first is delivered.
    for (const char* name : {"a", "b", "c"}) pair.host.invokeMethod(name);
    processPendingEvents();
    EXPECT_EQ(seen, (QStringList{"a", "b", "c"}));
}

TEST(MethodChannel, AnswerAfterTheLinkIsGoneDoesNothing) {
    std::optional<MethodResult> held;
    bool replied = false;
    {
        ChannelLink link;
        MethodChannel host("test/channel", link.hostSide());
        MethodChannel app("test/channel", link.appSide());
        // The copy keeps the shared state alive after the handler returns; otherwise "not
        // implemented" would be answered at that point.
        host.setMethodCallHandler([&](const MethodCall&, const MethodResult& r) { held = r; });
        app.invokeMethod("x", {}, [&](const MethodReply&) { replied = true; });
        processPendingEvents();
    }
    // Shows that the call did reach the handler, without which an unset replied would prove
    // nothing.
    ASSERT_TRUE(held.has_value());
    held->success();
    processPendingEvents();
    EXPECT_FALSE(replied);
}

}  // namespace
}  // namespace kavro
