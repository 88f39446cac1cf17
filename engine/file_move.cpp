#include "engine/file_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "engine/file_io.h"

namespace kavro::engine {
namespace {

constexpr size_t copyChunkBytes = 1 << 20;

bool fileSystemLacksNoReplace(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

bool fileSystemLacksHardLinks(int error) { return error == EPERM || error == ENOTSUP || error == EXDEV; }

bool copyContents(int from, int to, std::vector<char>& chunk) {
    for (;;) {
        const ssize_t got = ::read(from, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeFully(to, chunk.data(), static_cast<size_t>(got))) return false;
    }
}

// Copies into a destination this call has just created; false leaves the destination to be removed.
bool copyInto(const OpenedFile& source, UniqueFd& destination, std::vector<char>& chunk) {
    struct stat info {};
    if (::fstat(source.fd.get(), &info) != 0) return false;
    if (::fchmod(destination.get(), info.st_mode & 07777) != 0) return false;
    if (!copyContents(source.fd.get(), destination.get(), chunk)) return false;
    if (::fsync(destination.get()) != 0) return false;
    return destination.close();
}

}  // namespace

bool moveFileWithoutReplace(const char* source, const char* destination) {
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0) return true;
    const int error = errno;
    if (error == EXDEV) return copyThenUnlink(source, destination);
    if (fileSystemLacksNoReplace(error)) return linkThenUnlink(source, destination);
    return false;
}

bool linkThenUnlink(const char* source, const char* destination) {
    if (::link(source, destination) != 0) {
        return fileSystemLacksHardLinks(errno) && copyThenUnlink(source, destination);
    }
    if (::unlink(source) == 0) return true;
    ::unlink(destination);
    return false;
}

bool copyThenUnlink(const char* source, const char* destination) {
    std::vector<char> chunk(copyChunkBytes);
    auto opened = openRegularFile(source);
    if (!opened) return false;
    // Nothing may exist under the destination: O_EXCL refuses any file, folder or link there.
    UniqueFd copy(::open(destination, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!copy.valid()) return false;
    if (copyInto(*opened, copy, chunk) && ::unlink(source) == 0) return true;
    ::unlink(destination);
    return false;
}

}  // namespace kavro::engine
