#include "engine/file_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/file_io.h"

namespace kavro::engine {
namespace {

constexpr size_t copyChunkBytes = 1 << 20;
constexpr char pendingSuffix[] = ".pending";

bool fileSystemLacksNoReplace(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

bool copyContents(int from, int to, std::vector<char>& chunk) {
    for (;;) {
        const ssize_t got = ::read(from, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeFully(to, chunk.data(), static_cast<size_t>(got))) return false;
    }
}

// Copies into a file this call has just created; on false the caller removes that file.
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
    return fileSystemLacksNoReplace(error) && linkThenUnlink(source, destination);
}

bool linkThenUnlink(const char* source, const char* destination) {
    if (::link(source, destination) != 0) return false;
    if (::unlink(source) == 0) return true;
    ::unlink(destination);
    return false;
}

bool copyThenUnlink(const char* source, const char* destination) {
    std::vector<char> chunk(copyChunkBytes);
    auto opened = openRegularFile(source);
    if (!opened) return false;
    // The copy is made under a private name beside the destination and takes the destination's
    // name only once it is complete and on disk, so no half-copied file ever looks finished.
    std::string pending = std::string(destination) + ".XXXXXX" + pendingSuffix;
    UniqueFd copy(::mkostemps(pending.data(), static_cast<int>(sizeof pendingSuffix - 1), O_CLOEXEC));
    if (!copy.valid()) return false;
    if (!copyInto(*opened, copy, chunk) || !moveFileWithoutReplace(pending.c_str(), destination)) {
        ::unlink(pending.c_str());
        return false;
    }
    if (::unlink(source) == 0) return true;
    ::unlink(destination);
    return false;
}

}  // namespace kavro::engine
