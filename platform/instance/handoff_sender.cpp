/*
 * Performs one hand-off with blocking waits bounded by timing. Each attempt opens a new socket and
 * connects; only an instance that is not listening yet leads to another attempt. Once connected,
 * the peer's user is checked before anything is sent, and the frame and the answer byte then share
 * one deadline. Any failure from there on is final.
 */
#include "platform/instance/handoff_sender.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>

#include "platform/instance/handoff_frame.h"
#include "platform/instance/peer_credentials.h"

namespace kavro {
namespace {

class SocketFd {
public:
    SocketFd() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~SocketFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    SocketFd(const SocketFd&) = delete;
    SocketFd& operator=(const SocketFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

enum class ConnectResult { Connected, NotListening, Failed };

ConnectResult connectTo(int fd, const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, so that the zeroed structure still ends it with a
    // NUL.
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return ConnectResult::Failed;
    std::memcpy(address.sun_path, path.constData(), path.size());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return ConnectResult::Connected;
    // No socket file, or a file nobody listens on: both can be true of an instance that is still
    // starting, so they are worth another try.
    return (errno == ENOENT || errno == ECONNREFUSED) ? ConnectResult::NotListening : ConnectResult::Failed;
}

bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        // The remaining time is worked out anew on each round, so interruptions by signals do not
        // lengthen the wait.
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        // A hang-up or error also wakes poll, but counts as failure unless the wanted event is
        // there too.
        if (ready > 0) return (entry.revents & events) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        if (!waitFor(fd, POLLOUT, deadline)) return false;
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // process. MSG_DONTWAIT leaves all waiting to waitFor, where the deadline applies; a
        // partial send continues from `written`.
        const ssize_t sent =
            ::send(fd, bytes.constData() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (sent > 0) written += sent;
    }
    return true;
}

}  // namespace

bool sendHandoff(const QString& socketPath, const QByteArray& frame, const HandoffTiming& timing) {
    const QByteArray path = QFile::encodeName(socketPath);
    for (int attempt = 1; attempt <= timing.lookupAttempts; ++attempt) {
        SocketFd socket;
        if (socket.get() < 0) return false;
        const ConnectResult connected = connectTo(socket.get(), path);
        if (connected == ConnectResult::Failed) return false;
        if (connected == ConnectResult::NotListening) {
            // No pause follows the last attempt: 100 attempts with 50 ms between them sleep 99
            // times, 4.95 s in all.
            if (attempt < timing.lookupAttempts) QThread::msleep(timing.lookupPauseMs);
            continue;
        }
        // The folder is private, but the answer only counts when our own user gives it.
        if (peerUid(socket.get()) != ::getuid()) return false;
        const QDeadlineTimer deadline(timing.answerTimeoutMs);
        if (!writeAll(socket.get(), frame, deadline)) return false;
        if (!waitFor(socket.get(), POLLIN, deadline)) return false;
        char answer = kHandoffRefused;
        // If the peer closes without answering, recv returns 0, which counts as refused.
        return ::recv(socket.get(), &answer, 1, MSG_DONTWAIT) == 1 && answer == kHandoffAccepted;
    }
    return false;
}

}  // namespace kavro
