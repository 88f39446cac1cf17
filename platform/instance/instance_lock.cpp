/*
 * Takes an exclusive flock without waiting and keeps the descriptor open for the object's
 * lifetime, since closing it releases the lock. O_CLOEXEC keeps programs started later from
 * holding on to it.
 */
#include "platform/instance/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace kavro {

InstanceLock::InstanceLock(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        state_ = State::Acquired;
    else if (errno == EWOULDBLOCK)
        state_ = State::HeldElsewhere;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kavro
