#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QByteArray>
#include <QObject>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace kavro {

inline constexpr int kHandoffReadTimeoutMs = 2000;

// The running instance's end of the hand-off: a local socket at a path in the private runtime
// folder. Each connection must come from the allowed user (checked with SO_PEERCRED) and send a
// well-formed header and its whole payload within the read timeout; the payload then goes to the
// handler, whose verdict is sent back. Everything else is answered "refused" and closed.
class HandoffReceiver : public QObject {
    Q_OBJECT
public:
    using PayloadHandler = std::function<bool(const QByteArray& payload)>;

    explicit HandoffReceiver(PayloadHandler handler, uid_t allowedUid = ::getuid(),
                             int readTimeoutMs = kHandoffReadTimeoutMs, QObject* parent = nullptr);

    // Replaces a stale socket left by an earlier run: the caller holds the instance lock.
    bool listen(const QString& socketPath);

private:
    void acceptConnections();
    void serve(QLocalSocket* socket);
    void readFrame(QLocalSocket* socket);
    static void answer(QLocalSocket* socket, bool accepted);

    PayloadHandler handler_;
    uid_t allowedUid_;
    int readTimeoutMs_;
    QLocalServer* server_;
};

}  // namespace kavro
