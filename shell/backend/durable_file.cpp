/*
 * Writes files so that their content and their directory entries reach the disk before a call
 * returns. Replacing and creating both begin with a flushed ".pending" file beside the target.
 * Replacing then renames it over the target, while creating links it under the new name, which
 * fails if that name is taken. The folder is flushed last, since a new name is a change to the
 * folder and not to the file. Failures are thrown with the text of errno.
 */
#include "shell/backend/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kavro {
namespace {

// The message comes from errno, so callers must set or restore it before calling.
[[noreturn]] void fail(const char* what, const QString& path) {
    throw std::runtime_error(std::string(what) + " " + path.toStdString() + ": " + std::strerror(errno));
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write() may accept only part of the data. If 6 of 10 bytes are taken, the next round
        // starts at offset 6 with 4 left. A signal that interrupts it before any byte is written
        // only causes a retry.
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool writeFileFlushed(const QString& path, const QByteArray& bytes, bool exclusive, bool ownerOnly) {
    const QByteArray name = QFile::encodeName(path);
    // Never through a link, never waiting on a FIFO; truncation waits until the file is known regular.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (exclusive ? O_EXCL : 0);
    const int fd = ::open(name.constData(), flags, ownerOnly ? 0600 : 0666);
    if (fd < 0) {
        // Only an existing entry under exclusive is an ordinary "no"; every other failure to open
        // throws.
        if (exclusive && errno == EEXIST) {
            return false;
        }
        fail("cannot open", path);
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular) {
        ::close(fd);
        // A successful fstat on a folder or device sets no error, so one is supplied for the
        // message.
        errno = EINVAL;
        fail("not a regular file:", path);
    }
    // The mode given to open() applies only to a file it creates, so fchmod tightens an existing
    // one too, and does so before any byte is written. fsync comes last to cover the data and both
    // changes.
    if ((!exclusive && ::ftruncate(fd, 0) != 0) || (ownerOnly && ::fchmod(fd, 0600) != 0) ||
        !writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // close() may overwrite errno, and the message must name the first failure.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        fail("cannot write", path);
    }
    // Some file systems report a failed write only on close, so its result counts as well.
    if (::close(fd) != 0) {
        fail("cannot close", path);
    }
    return true;
}

QString writePendingFile(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    const QString pending = path + ".pending";
    const QByteArray name = QFile::encodeName(pending);
    // Nothing to remove is the usual case, so ENOENT is not a failure.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        fail("cannot remove", pending);
    }
    if (!writeFileFlushed(pending, bytes, true, ownerOnly)) {
        errno = EEXIST;  // planted again between the removal and the creation
        fail("cannot create", pending);
    }
    return pending;
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail("cannot open folder", folder);
    }
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0) {
        fail("cannot flush folder", folder);
    }
}

void renameDurably(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        fail("cannot rename", from);
    }
    // Only the target's folder is flushed. That covers both names when they share a folder, as a
    // ".pending" file and its target do.
    syncFolder(QFileInfo(to).absolutePath());
}

bool createFileDurably(const QString& path, const QByteArray& bytes) {
    const QString pending = writePendingFile(path, bytes);
    const QByteArray from = QFile::encodeName(pending);
    // link() refuses an existing name in the same step that creates the new one, where rename()
    // would replace the file.
    const int linked = ::link(from.constData(), QFile::encodeName(path).constData());
    // Saved at once, because the unlink calls below may change errno.
    const int linkError = errno;
    if (linked != 0 && linkError != EEXIST) {
        // No hard links on this file system: exclusive creation still refuses an existing file.
        ::unlink(from.constData());
        const bool created = writeFileFlushed(path, bytes, true);
        syncFolder(QFileInfo(path).absolutePath());
        return created;
    }
    ::unlink(from.constData());
    // After a successful link the content has two names, so removing the pending one leaves path
    // whole. If path already existed, this only discards the unused copy.
    syncFolder(QFileInfo(path).absolutePath());
    return linked == 0;
}

void writeFileDurably(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    renameDurably(writePendingFile(path, bytes, ownerOnly), path);
}

}  // namespace kavro
