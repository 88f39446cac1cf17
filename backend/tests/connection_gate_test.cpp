#include "backend/connection_gate.h"

#include <gtest/gtest.h>

#include "backend/tests/backend_test_server.h"

namespace kavro::backend {
namespace {

using testing::BackendTestServer;
using testing::signInRequest;
using testing::waitUntil;

QByteArray statusLine(const QByteArray& answer) { return answer.left(answer.indexOf("\r\n")); }

// Each head is sent alone: the answer comes before any body, so none is ever received or held.
TEST(ConnectionGate, AHeadIsJudgedBeforeItsBodyIsReceived) {
    BackendTestServer backend;
    const QByteArray hundredMegabytes = "Content-Length: 104857600\r\n";
    const struct {
        const char* what;
        QByteArray head;
        QByteArray status;
    } cases[] = {
        {"100 MB without the key", "POST /auth/v1/token?grant_type=password HTTP/1.1\r\n" + hundredMegabytes,
         "HTTP/1.1 401 Unauthorized"},
        {"100 MB with the key",
         "POST /rest/v1/rpc/kavro_save_project_v1 HTTP/1.1\r\napikey: test-key\r\n" + hundredMegabytes,
         "HTTP/1.1 413 Payload Too Large"},
        {"a body of no declared length",
         "POST /rest/v1/rpc/kavro_save_project_v1 HTTP/1.1\r\napikey: test-key\r\nTransfer-Encoding: "
         "chunked\r\n",
         "HTTP/1.1 411 Length Required"},
        {"an upload without a session",
         "POST /functions/v1/tembrin/v1/media/imports HTTP/1.1\r\n" + hundredMegabytes,
         "HTTP/1.1 401 Unauthorized"},
        {"an upload with a made-up session",
         "POST /functions/v1/tembrin/v1/media/imports HTTP/1.1\r\nAuthorization: Bearer forged\r\n" +
             hundredMegabytes,
         "HTTP/1.1 401 Unauthorized"},
        {"two lengths that disagree",
         "POST /auth/v1/otp HTTP/1.1\r\napikey: test-key\r\nContent-Length: 5\r\nContent-Length: 6\r\n",
         "HTTP/1.1 400 Bad Request"},
        {"a head of 70 KB", "GET /auth/v1/user HTTP/1.1\r\nX-Filler: " + QByteArray(70'000, 'f') + "\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"no request line", "HELLO\r\n", "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusLine(backend.exchange(c.head + "\r\n")), c.status) << c.what;
    }
    EXPECT_TRUE(waitUntil([&] { return backend.server->gate()->connectionCount() == 0; }));
}

// Connections that send nothing, half a head or a stalled body are closed at their time-outs, by
// the gate's clock, not before.
TEST(ConnectionGate, LateHeadsAndStalledBodiesAreClosedAtTheirTimeOuts) {
    GateLimits limits;
    limits.headTimeoutMs = 10'000;
    limits.bodyIdleTimeoutMs = 30'000;
    BackendTestServer backend(limits);
    auto silent = backend.connect();
    auto halfHead = backend.connect();
    halfHead->write("POST /auth/v1/otp HTTP/1.1\r\napikey: test-key\r\n");
    auto stalledBody = backend.connect();
    stalledBody->write("POST /auth/v1/otp HTTP/1.1\r\napikey: test-key\r\nContent-Length: 100\r\n\r\n{\"em");
    ConnectionGate& gate = *backend.server->gate();
    ASSERT_TRUE(waitUntil([&] { return gate.connectionCount() == 3; }));

    const auto connected = [](const std::unique_ptr<QTcpSocket>& socket) {
        return socket->state() == QAbstractSocket::ConnectedState;
    };
    backend.nowMs += 10'000;
    gate.closeLateConnections();
    EXPECT_EQ(gate.connectionCount(), 3);
    backend.nowMs += 1;
    gate.closeLateConnections();
    EXPECT_TRUE(waitUntil([&] { return !connected(silent) && !connected(halfHead); }));
    EXPECT_TRUE(connected(stalledBody));
    backend.nowMs += 30'000;
    gate.closeLateConnections();
    EXPECT_TRUE(waitUntil([&] { return !connected(stalledBody) && gate.connectionCount() == 0; }));
}

// All places taken by connections that never send a request: the oldest of them makes room, so a
// sign-in is still answered at once.
TEST(ConnectionGate, WhenEveryPlaceIsTakenTheOldestIdleConnectionMakesRoom) {
    GateLimits limits;
    limits.maxConnections = 8;
    BackendTestServer backend(limits);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(backend.connect());
        ASSERT_TRUE(waitUntil([&] { return backend.server->gate()->connectionCount() == i + 1; }));
    }
    const QByteArray answer = backend.exchange(signInRequest());
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    EXPECT_TRUE(answer.contains("\"access_token\""));
    EXPECT_TRUE(waitUntil([&] { return idle.front()->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(idle.back()->state(), QAbstractSocket::ConnectedState);
}

// A connection carries one request: its answer says so and the server closes it; a second request
// sent along with the first is not served.
TEST(ConnectionGate, AConnectionCarriesOneRequest) {
    BackendTestServer backend;
    const QByteArray answer = backend.exchange(signInRequest());
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    EXPECT_TRUE(answer.toLower().contains("connection: close"));
    const QByteArray twice = backend.exchange(signInRequest() + signInRequest());
    EXPECT_FALSE(twice.contains("\"access_token\"")) << twice.left(200).toStdString();
}

}  // namespace
}  // namespace kavro::backend
