#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <optional>
#include <unordered_map>

#include "backend/request_head.h"

class QTcpSocket;

namespace kavro::backend {

struct GateLimits {
    // Open connections at once; 0: what the process's descriptor limit leaves after a reserve.
    int maxConnections = 0;
    // Open connections of one address at once; 0: maxConnections.
    int maxPerPeer = 0;
    // Time from the connection to the end of its request's head.
    qint64 headTimeoutMs = 10'000;
    // Longest silence while a body comes in.
    qint64 bodyIdleTimeoutMs = 30'000;
    qsizetype maxHeadBytes = 64 * 1024;
    // Announced body bytes held for requests at once, whatever their number.
    qint64 maxBodyBytesInFlight = 256 << 20;
};

// An answer sent instead of passing a request on.
struct GateRefusal {
    int status = 400;
    QByteArray contentType = "application/json";
    QByteArray body;
};

// Decides from its head alone whether a request's body may be received: none lets it through.
using RequestAdmission = std::function<std::optional<GateRefusal>(const RequestHead& head)>;

// The listening side of the backend, in front of its HTTP server. Each connection carries one
// request: its head is read and judged first (key, declared length), the body is received only
// when admitted and bounded, and only a whole request reaches the HTTP server. Connections that
// send nothing, or send too slowly, are closed; when all places are taken, the oldest connection
// still without a whole head makes room. So neither idle connections nor large bodies sent without
// a key can take the server from the others.
class ConnectionGate : public QTcpServer {
public:
    ConnectionGate(GateLimits limits, RequestAdmission admission, std::function<qint64()> nowMs,
                   QObject* parent = nullptr);
    ~ConnectionGate() override;

    // Closes the connections whose head or body is late. Runs every second; tests with their own
    // clock call it after moving the clock.
    void closeLateConnections();
    int connectionCount() const { return static_cast<int>(connections_.size()); }
    int maxConnections() const { return maxConnections_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    enum class Phase { head, body, passedOn, refused };
    struct Connection {
        QHostAddress peer;
        Phase phase = Phase::head;
        qint64 openedAtMs = 0;
        qint64 lastByteAtMs = 0;
        quint64 arrival = 0;      // orders connections opened within the same millisecond
        qint64 requestBytes = 0;  // head and body, once the head is known
        qint64 heldBodyBytes = 0;
        qint64 discardedBytes = 0;  // after a refusal
        bool ownSignalPending = false;
    };

    void onReadyRead(QTcpSocket* socket);
    void judgeHead(QTcpSocket* socket, Connection& connection);
    void passOnWhenWhole(QTcpSocket* socket, Connection& connection);
    void refuse(QTcpSocket* socket, Connection& connection, const GateRefusal& refusal);
    bool makeRoomFor(const QHostAddress& peer);
    // Closes the oldest connection without a whole head (of that peer, unless null); false when none.
    bool closeOldestWaiting(const QHostAddress& ofPeer);
    int connectionsOf(const QHostAddress& peer) const;
    void forget(QTcpSocket* socket);

    GateLimits limits_;
    RequestAdmission admission_;
    std::function<qint64()> nowMs_;
    int maxConnections_ = 0;
    int maxPerPeer_ = 0;
    qint64 heldBodyBytes_ = 0;
    quint64 arrivals_ = 0;
    std::unordered_map<QTcpSocket*, Connection> connections_;
    QTimer sweep_;
};

// Connections the descriptor limit leaves room for, keeping some for the database and files.
int descriptorBudget();

}  // namespace kavro::backend
