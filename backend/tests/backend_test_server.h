#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

#include "backend/backend_server.h"
#include "backend/demo_seed.h"
#include "platform/testing/qt_await.h"

namespace kavro::backend::testing {

inline constexpr char kPublicKey[] = "test-key";
inline constexpr char kDemoPassword[] = "demo-password-1";

using ::kavro::testing::waitUntil;

// The backend in this process on a free loopback port, with the demo account, its clock in the
// test's hands.
class BackendTestServer {
public:
    explicit BackendTestServer(GateLimits limits = {}) {
        ::kavro::testing::ensureTestApplication<QCoreApplication>();  // sockets and timers need its loop
        BackendOptions options;
        options.dataFolder = folder_.path();
        options.publicKey = kPublicKey;
        options.connections = limits;
        options.nowMs = [this] { return nowMs; };
        server = std::make_unique<BackendServer>(options);
        seedDemoStore(server->store(), kDemoPassword);
        port = server->listen(0);
    }

    // A connected socket; the server sees it once its event loop runs.
    std::unique_ptr<QTcpSocket> connect() const {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        socket->waitForConnected(30'000);
        return socket;
    }

    // Sends the bytes and gathers what comes back until the server closes the connection.
    QByteArray exchange(const QByteArray& request) const {
        auto socket = connect();
        socket->write(request);
        QByteArray answer;
        waitUntil([&] {
            answer += socket->readAll();
            return socket->state() == QAbstractSocket::UnconnectedState;
        });
        return answer + socket->readAll();
    }

    qint64 nowMs = 1'000'000;
    std::unique_ptr<BackendServer> server;
    quint16 port = 0;

private:
    QTemporaryDir folder_;
};

inline QByteArray signInRequest(const QByteArray& password = kDemoPassword) {
    const QByteArray body = R"({"email":"demo@kavro.local","password":")" + password + "\"}";
    return "POST /auth/v1/token?grant_type=password HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
           QByteArray(kPublicKey) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

}  // namespace kavro::backend::testing
