/*
 * Serves each hand-off connection on the event loop, without blocking. serve checks the peer and
 * starts the time limit, readFrame runs again whenever bytes arrive until the frame is complete,
 * and answer ends the exchange from whichever path gets there first. Progress is kept on the
 * socket, so several connections can be in progress at once.
 */
#include "platform/instance/handoff_receiver.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include "platform/instance/handoff_frame.h"
#include "platform/instance/peer_credentials.h"

namespace kavro {
namespace {

// Per-connection state, kept on the socket itself.
constexpr const char* kPayloadLengthProperty = "kavroHandoffLength";

}  // namespace

HandoffReceiver::HandoffReceiver(PayloadHandler handler, uid_t allowedUid, int readTimeoutMs, QObject* parent)
    : QObject(parent),
      handler_(std::move(handler)),
      allowedUid_(allowedUid),
      readTimeoutMs_(readTimeoutMs),
      server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &HandoffReceiver::acceptConnections);
}

bool HandoffReceiver::listen(const QString& socketPath) {
    // Listening fails while a file from an earlier run is still at that path.
    QLocalServer::removeServer(socketPath);
    return server_->listen(socketPath);
}

void HandoffReceiver::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) serve(socket);
}

void HandoffReceiver::serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (peerUid(static_cast<int>(socket->socketDescriptor())) != allowedUid_) {
        answer(socket, false);
        return;
    }
    // The timer belongs to the socket, so it dies with it and answer can find it. It is not
    // restarted when bytes arrive, so the limit covers the header and payload together.
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, [socket] { answer(socket, false); });
    timeout->start(readTimeoutMs_);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrame(socket); });
    // Bytes may have arrived before readyRead was connected, and no further signal need come for
    // them.
    readFrame(socket);
}

void HandoffReceiver::readFrame(QLocalSocket* socket) {
    QVariant length = socket->property(kPayloadLengthProperty);
    if (!length.isValid()) {
        if (socket->bytesAvailable() < kHandoffHeaderBytes) return;
        const std::optional<int> announced = handoffPayloadLength(socket->read(kHandoffHeaderBytes));
        if (!announced) {
            answer(socket, false);
            return;
        }
        length = *announced;
        // The header has been consumed by now, so the next call must find the length here or it
        // would read payload bytes as a header.
        socket->setProperty(kPayloadLengthProperty, length);
    }
    if (socket->bytesAvailable() < length.toInt()) return;
    const QByteArray payload = socket->read(length.toInt());
    answer(socket, handler_(payload));
}

void HandoffReceiver::answer(QLocalSocket* socket, bool accepted) {
    // Reading and the timer are both stopped first, so that neither can lead to a second answer.
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    for (QTimer* timer : socket->findChildren<QTimer*>()) timer->stop();
    socket->write(QByteArray(1, accepted ? kHandoffAccepted : kHandoffRefused));
    socket->flush();
    socket->disconnectFromServer();
}

}  // namespace kavro
