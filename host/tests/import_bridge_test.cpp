/*
 * Tests the import queue by giving payloads straight to receivePayload, with no socket or second
 * process. A method channel on the application side of the link plays the application: announced
 * logs the bridge's messages and takePending collects the queue. Messages cross the link through
 * the event loop, so tests process pending events before they read announced.
 */
#include "host/import_bridge.h"

#include <gtest/gtest.h>

#include <QVariantMap>
#include <QWidget>

#include "platform/channels/channel_link.h"
#include "platform/channels/channel_names.h"
#include "platform/instance/handoff_frame.h"
#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

using testing::processPendingEvents;
using testing::waitUntil;

// A request id of the full 36 bytes; a test below cuts it to 35 to have it refused.
const QByteArray kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

class ImportBridgeTest : public ::testing::Test {
protected:
    void attach() {
        bridge.attachImportChannel(link.hostSide(), &window);
        app.setMethodCallHandler(
            [this](const MethodCall& call, const MethodResult&) { announced << call.method; });
    }

    QVariant takePending() {
        std::optional<MethodReply> reply;
        app.invokeMethod("takePending", {}, [&](const MethodReply& r) { reply = r; });
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        EXPECT_TRUE(reply && reply->isSuccess());
        // Without a reply the expectations above fail and the caller gets an invalid value, so the
        // empty optional is not read.
        return reply ? reply->value : QVariant();
    }

    ChannelLink link;
    // No location is needed, because receivePayload and the import channel do not use it.
    ImportBridge bridge{std::nullopt};
    QWidget window;
    MethodChannel app{kImportChannel, link.appSide()};
    QStringList announced;
};

TEST_F(ImportBridgeTest, QueuesEachRequestWithAPathAndAnnouncesIt) {
    attach();
    EXPECT_TRUE(bridge.receivePayload(handoffPayload({"/v/a.mp4", kId})));
    EXPECT_TRUE(bridge.receivePayload(handoffPayload({"/v/b.mp4", {}})));
    processPendingEvents();
    EXPECT_EQ(announced, (QStringList{"pending", "pending"}));

    const QVariantList taken = takePending().toList();
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0].toMap(), (QVariantMap{{"path", "/v/a.mp4"}, {"request", QString(kId)}}));
    EXPECT_EQ(taken[1].toMap().value("path"), "/v/b.mp4");
    // Both checks are needed: looking up an absent key would also give a null value, and the
    // application must find the key even when no id was sent.
    EXPECT_TRUE(taken[1].toMap().contains("request"));
    EXPECT_TRUE(taken[1].toMap().value("request").isNull());
    EXPECT_TRUE(bridge.pending().isEmpty());
    EXPECT_EQ(takePending(), QVariant(QVariantList{}));
}

TEST_F(ImportBridgeTest, StartWithoutPathOnlyBringsTheWindowForward) {
    attach();
    // Minimized first, because the bridge restores the window only from that state.
    window.showMinimized();
    EXPECT_TRUE(bridge.receivePayload(handoffPayload({})));
    processPendingEvents();
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_TRUE(bridge.pending().isEmpty());
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(ImportBridgeTest, RefusedPayloadsChangeNothing) {
    attach();
    const QByteArray path = "/v/a.mp4";
    // In turn: an id without its closing NUL, a path with one NUL instead of two, an id of 35
    // bytes, and a single NUL alone.
    for (const QByteArray& payload :
         {path + '\0' + kId, path + '\0', path + '\0' + kId.left(35) + '\0', QByteArray(1, '\0')})
        EXPECT_FALSE(bridge.receivePayload(payload)) << payload.toHex().constData();
    processPendingEvents();
    EXPECT_TRUE(bridge.pending().isEmpty());
    EXPECT_TRUE(announced.isEmpty());
}

TEST_F(ImportBridgeTest, SixtyFifthRequestIsRefusedUntilTheQueueIsTaken) {
    attach();
    for (int i = 0; i < kMaxQueuedImports; ++i)
        ASSERT_TRUE(bridge.receivePayload(handoffPayload({"/v/" + QByteArray::number(i) + ".mp4", {}})));
    // With entries 0 to 63 queued, the next request is refused and not remembered: the sender has
    // to send it again after the queue is taken.
    EXPECT_FALSE(bridge.receivePayload(handoffPayload({"/v/late.mp4", {}})));
    EXPECT_FALSE(bridge.receivePayload(handoffPayload({})));  // even a bare start while full
    EXPECT_EQ(takePending().toList().size(), kMaxQueuedImports);
    EXPECT_TRUE(bridge.receivePayload(handoffPayload({"/v/late.mp4", {}})));
}

TEST_F(ImportBridgeTest, DetachedBridgeStillQueuesButTellsNobody) {
    attach();
    // Detaching drops the channel but not the queue, so the request is accepted and simply not
    // announced.
    bridge.detachImportChannel();
    EXPECT_TRUE(bridge.receivePayload(handoffPayload({"/v/a.mp4", {}})));
    processPendingEvents();
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(bridge.pending().size(), 1);
}

TEST_F(ImportBridgeTest, OtherMethodsAreNotImplemented) {
    attach();
    std::optional<MethodReply> reply;
    app.invokeMethod("clear", {}, [&](const MethodReply& r) { reply = r; });
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->isNotImplemented());
}

TEST(ImportBridgeGate, FailsWithoutAPrivateFolder) {
    // The gate fails on the absent location before it builds a lock path, so no file is touched.
    ImportBridge bridge(std::nullopt);
    EXPECT_EQ(bridge.acquireSingleInstance({}), ImportBridge::GateFailed);
}

}  // namespace
}  // namespace kavro
