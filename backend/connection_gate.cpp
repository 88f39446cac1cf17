/*
 * Stands between the listening socket and the HTTP server and lets a connection through only once
 * its single request has arrived whole. A socket moves from head to body to passedOn, or from head
 * to refused, driven by readyRead; the head is only peeked at, so its bytes stay in the socket for
 * the HTTP server. The connections_ map is the shared state: its size, its peers and the body
 * bytes reserved in it bound what is admitted, and forget() is the one place that gives these
 * back. A timer removes connections that are too slow.
 */
#include "backend/connection_gate.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpSocket>
#include <algorithm>

namespace kavro::backend {
namespace {

constexpr int kReservedDescriptors = 64;
// What a refused request may still send while its answer goes out; past it the connection is cut.
constexpr qint64 kMostDiscardedBytes = 1 << 20;
constexpr int kMostConnections = 4096;

QByteArray reasonOf(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

QByteArray refusalText(const GateRefusal& refusal) {
    return "HTTP/1.1 " + QByteArray::number(refusal.status) + ' ' + reasonOf(refusal.status) +
           "\r\nContent-Type: " + refusal.contentType +
           "\r\nContent-Length: " + QByteArray::number(refusal.body.size()) +
           "\r\nConnection: close\r\n\r\n" + refusal.body;
}

// For example, 413 gives the code "413" and the message "payload too large".
GateRefusal statusOnly(int status) {
    return {status, "application/json",
            "{\"code\":\"" + QByteArray::number(status) + "\",\"message\":\"" + reasonOf(status).toLower() +
                "\"}"};
}

}  // namespace

int descriptorBudget() {
    rlimit limit{};
    // Unlimited is handled before the cast below: on Linux it has all bits set, so it would turn
    // into -1 and end at the minimum of 16.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMostConnections;
    // A limit of 1024 leaves 960 connections; a limit of 70 leaves 6, which the clamp raises to
    // 16.
    const auto budget = static_cast<long long>(limit.rlim_cur) - kReservedDescriptors;
    return static_cast<int>(std::clamp<long long>(budget, 16, kMostConnections));
}

// maxPerPeer_ is computed from maxConnections_, so the header must keep declaring maxConnections_
// first. A limit per peer above the total is cut to it: 50 with a total of 20 becomes 20.
ConnectionGate::ConnectionGate(GateLimits limits, RequestAdmission admission, std::function<qint64()> nowMs,
                               QObject* parent)
    : QTcpServer(parent),
      limits_(limits),
      admission_(std::move(admission)),
      nowMs_(std::move(nowMs)),
      maxConnections_(limits.maxConnections > 0 ? limits.maxConnections : descriptorBudget()),
      maxPerPeer_(limits.maxPerPeer > 0 ? std::min(limits.maxPerPeer, maxConnections_) : maxConnections_) {
    // Out of descriptors all the same (other files of the process): make room and listen again,
    // where the server would otherwise stop accepting for good.
    connect(this, &QTcpServer::acceptError, this, [this] {
        closeOldestWaiting(QHostAddress());
        // The pause keeps the event loop from spinning when no descriptor was freed and accepting
        // fails again.
        QTimer::singleShot(100, this, [this] { resumeAccepting(); });
    });
    sweep_.setInterval(1000);
    connect(&sweep_, &QTimer::timeout, this, &ConnectionGate::closeLateConnections);
    sweep_.start();
}

ConnectionGate::~ConnectionGate() {
    // Sockets may be destroyed after this class's members are gone; cutting their signals first
    // keeps forget() from reaching a map that no longer exists.
    for (auto& [socket, connection] : connections_) QObject::disconnect(socket, nullptr, this, nullptr);
}

void ConnectionGate::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    // Until the socket has taken the descriptor, closing it is up to this method.
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        delete socket;
        return;
    }
    const QHostAddress peer = socket->peerAddress();
    // Asked before the entry is added, so the count leaves the newcomer out: with 960 places and
    // 960 taken, a waiting connection must go or the newcomer is cut off.
    if (!makeRoomFor(peer)) {
        socket->abort();
        delete socket;
        return;
    }
    const qint64 now = nowMs_();
    connections_[socket] = Connection{peer, Phase::head, now, now, ++arrivals_};
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        const auto found = connections_.find(socket);
        if (found == connections_.end() || socket->bytesToWrite() != 0) return;
        // One request per connection: once its answer is out, the connection closes.
        if (found->second.phase == Phase::passedOn) socket->disconnectFromHost();
        // A refusal ends our side only: the client reads it before it sees the connection go, where
        // closing with its bytes unread here would reset the connection and lose the answer.
        if (found->second.phase == Phase::refused) {
            ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        const auto found = connections_.find(socket);
        // A socket that was passed on is in use by the HTTP server, so it is not deleted from
        // here.
        if (found != connections_.end() && found->second.phase != Phase::passedOn) socket->deleteLater();
    });
    // At this signal the socket is already mostly torn down; forget() uses the pointer as a map
    // key only and must not call into it.
    connect(socket, &QObject::destroyed, this, [this, socket] { forget(socket); });
}

void ConnectionGate::onReadyRead(QTcpSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    connection.lastByteAtMs = nowMs_();
    switch (connection.phase) {
        case Phase::head:
            return judgeHead(socket, connection);
        case Phase::body:
            return passOnWhenWhole(socket, connection);
        case Phase::refused:
            // What follows a refused head is dropped as it comes, up to a limit.
            connection.discardedBytes += socket->readAll().size();
            if (connection.discardedBytes > kMostDiscardedBytes) socket->abort();
            return;
        case Phase::passedOn:
            // The readyRead queued by passOnWhenWhole() arrives here as well as at the HTTP
            // server. The flag lets that one signal pass, as it would otherwise be taken for extra
            // bytes and end the connection.
            if (connection.ownSignalPending) {
                connection.ownSignalPending = false;
                return;
            }
            // Bytes past the one request: a second request this connection may not carry.
            socket->abort();
            return;
    }
}

void ConnectionGate::judgeHead(QTcpSocket* socket, Connection& connection) {
    const auto parsed = parseRequestHead(socket->peek(limits_.maxHeadBytes), limits_.maxHeadBytes);
    // The head is still incomplete: the next readyRead tries again from the first byte, until
    // closeLateConnections() ends the wait.
    if (!parsed) return;
    if (const auto* error = std::get_if<HeadError>(&*parsed)) {
        return refuse(socket, connection, statusOnly(static_cast<int>(*error)));
    }
    const RequestHead& head = std::get<RequestHead>(*parsed);
    if (const auto refusal = admission_(head)) return refuse(socket, connection, *refusal);
    // The announced length is reserved before the body comes and stays so until forget(). With a
    // limit of 256 MiB and 250 held, a body of 10 MiB gets a 503 while one of 6 still fits.
    if (heldBodyBytes_ + head.contentLength > limits_.maxBodyBytesInFlight) {
        return refuse(socket, connection, statusOnly(503));
    }
    connection.phase = Phase::body;
    connection.requestBytes = head.headBytes + head.contentLength;
    connection.heldBodyBytes = head.contentLength;
    heldBodyBytes_ += head.contentLength;
    // The body may have come along with the head, or be empty; waiting for another readyRead could
    // then last until the timeout.
    passOnWhenWhole(socket, connection);
}

void ConnectionGate::passOnWhenWhole(QTcpSocket* socket, Connection& connection) {
    const qint64 available = socket->bytesAvailable();
    // With a head of 200 bytes and a body of 50, 249 bytes wait for more, 250 are passed on and
    // 251 end the connection.
    if (available < connection.requestBytes) return;
    if (available > connection.requestBytes) {
        socket->abort();  // a second request sent before the first was answered
        return;
    }
    // Phase and flag are set before the socket is handed over, so any signal from then on finds
    // them in place.
    connection.phase = Phase::passedOn;
    connection.ownSignalPending = true;
    addPendingConnection(socket);
    // The HTTP server reads on readyRead; the whole request is already here, so it is told once.
    QMetaObject::invokeMethod(socket, &QTcpSocket::readyRead, Qt::QueuedConnection);
}

void ConnectionGate::refuse(QTcpSocket* socket, Connection& connection, const GateRefusal& refusal) {
    // The phase is set before writing, because the bytesWritten handler looks at it to end our
    // side. Nothing has been reserved for the body yet, so there is nothing to give back.
    connection.phase = Phase::refused;
    connection.discardedBytes = socket->readAll().size();
    socket->write(refusalText(refusal));
}

bool ConnectionGate::makeRoomFor(const QHostAddress& peer) {
    const bool peerFull = connectionsOf(peer) >= maxPerPeer_;
    if (!peerFull && connectionCount() < maxConnections_) return true;
    // A peer at its own limit can only displace one of its own connections; a null address, used
    // when the total is reached, opens the choice to all peers.
    return closeOldestWaiting(peerFull ? peer : QHostAddress());
}

bool ConnectionGate::closeOldestWaiting(const QHostAddress& ofPeer) {
    // The oldest connection that has not yet sent a whole head gives its place.
    QTcpSocket* oldest = nullptr;
    quint64 oldestArrival = 0;
    for (const auto& [socket, connection] : connections_) {
        const bool candidate =
            connection.phase == Phase::head && (ofPeer.isNull() || connection.peer == ofPeer);
        if (candidate && (!oldest || connection.arrival < oldestArrival)) {
            oldest = socket;
            oldestArrival = connection.arrival;
        }
    }
    if (!oldest) return false;
    oldest->abort();
    oldest->deleteLater();
    // The destroyed signal comes only later from the event loop, so the entry goes now to keep the
    // counts right. The later call then finds nothing and returns.
    forget(oldest);
    return true;
}

int ConnectionGate::connectionsOf(const QHostAddress& peer) const {
    return static_cast<int>(std::count_if(connections_.begin(), connections_.end(),
                                          [&](const auto& entry) { return entry.second.peer == peer; }));
}

void ConnectionGate::forget(QTcpSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) return;
    heldBodyBytes_ -= found->second.heldBodyBytes;
    connections_.erase(found);
}

void ConnectionGate::closeLateConnections() {
    const qint64 now = nowMs_();
    std::vector<QTcpSocket*> late;
    for (const auto& [socket, connection] : connections_) {
        // Head time runs from the opening, so bytes trickling in do not extend it: with 10000 ms,
        // the connection is kept at 10000 and closed at 10001. A refused connection shares this
        // limit; one passed on has none here.
        const bool headLate = (connection.phase == Phase::head || connection.phase == Phase::refused) &&
                              now - connection.openedAtMs > limits_.headTimeoutMs;
        const bool bodyLate =
            connection.phase == Phase::body && now - connection.lastByteAtMs > limits_.bodyIdleTimeoutMs;
        if (headLate || bodyLate) late.push_back(socket);
    }
    // Closed in a second loop because forget() erases from the map, which would invalidate the
    // iterator of the first.
    for (QTcpSocket* socket : late) {
        socket->abort();
        socket->deleteLater();
        forget(socket);
    }
}

}  // namespace kavro::backend
