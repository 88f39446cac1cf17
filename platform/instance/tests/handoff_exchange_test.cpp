/*
 * Runs a real sender against a real receiver over a socket in a temporary folder. The sender
 * blocks on a second thread while the test thread waits and serves the receiver, whose handler
 * records each payload and answers with verdict_. A test therefore checks two things: what the
 * sender was told and what reached the handler.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <future>

#include "platform/instance/handoff_frame.h"
#include "platform/instance/handoff_receiver.h"
#include "platform/instance/handoff_sender.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"

KAVRO_QT_TEST_APPLICATION(QCoreApplication);

namespace kavro {
namespace {

using testing::waitUntil;

constexpr HandoffTiming kQuickLookup{3, 1, 5000};

class HandoffExchange : public ::testing::Test {
protected:
    // The sender blocks, so it runs on its own thread while this one serves the receiver.
    bool exchange(const QByteArray& frame, const HandoffTiming& timing = kQuickLookup) {
        // The lambda captures by reference, which holds because sent.get() below does not return
        // before the sender has finished with the frame and timing.
        auto sent = std::async(std::launch::async, [&] { return sendHandoff(socketPath(), frame, timing); });
        EXPECT_TRUE(waitUntil(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000));
        return sent.get();
    }

    HandoffReceiver& listeningReceiver(uid_t allowedUid = ::getuid(),
                                       int readTimeoutMs = kHandoffReadTimeoutMs) {
        receiver_ = std::make_unique<HandoffReceiver>(
            [this](const QByteArray& payload) {
                // The handler runs on the test thread, so received_ and verdict_ need no lock.
                received_.push_back(payload);
                return verdict_;
            },
            allowedUid, readTimeoutMs);
        EXPECT_TRUE(receiver_->listen(socketPath()));
        return *receiver_;
    }

    QString socketPath() const { return folder_.filePath("instance.socket"); }

    QTemporaryDir folder_;
    // Declared after folder_, so it is destroyed first, while the folder with its socket still
    // exists.
    std::unique_ptr<HandoffReceiver> receiver_;
    std::vector<QByteArray> received_;
    bool verdict_ = true;
};

TEST_F(HandoffExchange, HandlerVerdictReachesTheSender) {
    listeningReceiver();
    const QByteArray payload = handoffPayload({"/v/a.mp4", "0f8fad5b-d9cb-469f-a165-70867728950e"});
    EXPECT_TRUE(exchange(handoffFrame(payload)));
    verdict_ = false;
    EXPECT_FALSE(exchange(handoffFrame(payload)));
    // Two recorded payloads show that the second exchange failed by the handler's verdict and not
    // by a refusal before it.
    EXPECT_EQ(received_, (std::vector<QByteArray>{payload, payload}));
}

TEST_F(HandoffExchange, BadHeadersAreRefusedWithoutReadingThePayload) {
    listeningReceiver();
    // Each of these three frames has one defect: a length one above the maximum, a foreign tag,
    // and a length of 1, where even an empty request takes 2 bytes.
    EXPECT_FALSE(exchange(handoffFrame(QByteArray(kHandoffMaxPayloadBytes + 1, '\0'))));
    EXPECT_FALSE(exchange(handoffFrame(QByteArray(2, '\0'), 0x4B415632)));
    EXPECT_FALSE(exchange(handoffFrame(QByteArray(1, '\0'))));
    EXPECT_TRUE(received_.empty());
    // The largest allowed payload still goes through to the handler.
    EXPECT_TRUE(exchange(handoffFrame(QByteArray(kHandoffMaxPayloadBytes, '\0'))));
    EXPECT_EQ(received_.size(), 1u);
}

TEST_F(HandoffExchange, ConnectionFromAnotherUserIsRefused) {
    // The test cannot connect as somebody else, so the receiver is told to expect a different uid
    // instead.
    listeningReceiver(::getuid() + 1);
    EXPECT_FALSE(exchange(handoffFrame(handoffPayload({"/v/a.mp4", {}}))));
    EXPECT_TRUE(received_.empty());
}

TEST_F(HandoffExchange, IncompleteFrameIsRefusedAfterTheReadTimeout) {
    listeningReceiver(::getuid(), 50);
    // The header announces 10 payload bytes but only 4 follow, so the receiver waits for 6 that do
    // not come until its 50 ms run out.
    const QByteArray truncated = handoffFrame(QByteArray(10, '\0')).left(kHandoffHeaderBytes + 4);
    EXPECT_FALSE(exchange(truncated));
    EXPECT_TRUE(received_.empty());
}

TEST_F(HandoffExchange, NobodyListeningFailsAfterTheLookups) {
    EXPECT_FALSE(exchange(handoffFrame(handoffPayload({}))));
}

TEST_F(HandoffExchange, SenderWaitsForAnInstanceThatIsStillStarting) {
    // The timer needs this thread's event loop, which runs while exchange() waits, so the sender
    // starts looking before the socket exists.
    QTimer::singleShot(100, [this] { listeningReceiver(); });
    EXPECT_TRUE(exchange(handoffFrame(handoffPayload({})), HandoffTiming{100, 50, 5000}));
    EXPECT_EQ(received_.size(), 1u);
}

}  // namespace
}  // namespace kavro
