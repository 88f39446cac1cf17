/*
 * Opens input files and moves whole buffers through raw descriptors. The bounded open adds path
 * and size checks to the plain one, and the size that fstat reports travels with the descriptor so
 * callers can size their reads. The two transfer loops turn partial reads and writes into a single
 * yes or no.
 */
#include "engine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/utf8_validation.h"

namespace kavro::engine {

std::optional<OpenedFile> openRegularFile(const char* path) {
    // O_NONBLOCK keeps the open itself from waiting on a pipe; it changes nothing for regular files.
    UniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    struct stat info {};
    // The type is checked on the open descriptor, not on the path, so the answer concerns the very
    // file that will be read.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return OpenedFile{std::move(fd), static_cast<int64_t>(info.st_size)};
}

std::optional<OpenedFile> openBoundedFile(const char* path, int64_t maxBytes) {
    if (!isValidUtf8(path)) return std::nullopt;
    auto file = openRegularFile(path);
    if (!file || file->size < 1 || file->size > maxBytes) return std::nullopt;
    return file;
}

bool readFully(int fd, void* buffer, size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        // Zero is the end of the file: one that shrank after its size was taken ends here instead
        // of looping forever.
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool writeFully(int fd, const void* buffer, size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace kavro::engine
