/*
 * Opens a file once, checks it through the descriptor, then reads it with a hard size limit.
 * Checking the descriptor rather than the path means that the checks and the read concern the same
 * file, even if the name is replaced meanwhile.
 */
#include "shell/backend/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace kavro {
namespace {

using Outcome = RegularFileRead::Outcome;

// Reads up to limit bytes; false on a read error.
bool readUpTo(int fd, qint64 limit, QByteArray& out) {
    out.resize(limit);
    qint64 done = 0;
    while (done < limit) {
        // A read may return fewer bytes than asked, so the loop continues at the offset reached
        // until the limit or the end of the file.
        const ssize_t got = ::read(fd, out.data() + done, static_cast<size_t>(limit - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += got;
    }
    out.resize(done);
    return true;
}

}  // namespace

RegularFileRead readRegularFile(const QString& path, qint64 maxBytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {errno == ENOENT || errno == ENOTDIR ? Outcome::missing : Outcome::unreadable, {}};
    RegularFileRead result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.outcome = Outcome::unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result.outcome = Outcome::notRegular;
    } else if (info.st_size > maxBytes) {
        // One byte more than allowed is requested to detect growth: with a limit of 10, getting 11
        // bytes means too large, while 10 is accepted.
        result.outcome = Outcome::tooLarge;
    } else if (!readUpTo(fd, maxBytes + 1, result.bytes)) {
        result.outcome = Outcome::unreadable;
    } else {
        result.outcome = result.bytes.size() > maxBytes ? Outcome::tooLarge : Outcome::read;
    }
    ::close(fd);
    if (result.outcome != Outcome::read) result.bytes.clear();
    return result;
}

}  // namespace kavro
