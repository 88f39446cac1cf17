/*
 * Asks the kernel, through SO_PEERCRED, who holds the other end; a failed or wrongly sized answer
 * gives no uid.
 */
#include "platform/instance/peer_credentials.h"

#include <sys/socket.h>

namespace kavro {

std::optional<uid_t> peerUid(int socketFd) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

}  // namespace kavro
