#pragma once

#include <sys/types.h>

#include <optional>

namespace kavro {

// The user id of the process at the other end of a connected local socket.
std::optional<uid_t> peerUid(int socketFd);

}  // namespace kavro
