#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/unique_fd.h"

namespace kavro::engine {

// A regular file opened for reading, with its size at the time it was opened.
struct OpenedFile {
    UniqueFd fd;
    int64_t size = 0;
};

// Opens a regular file for reading; folders, pipes and devices are refused (a pipe could block
// the job forever and a folder has no bytes to give), as is a path that cannot be opened.
std::optional<OpenedFile> openRegularFile(const char* path);

// A regular file of 1 to maxBytes bytes whose path is valid UTF-8, opened for reading.
std::optional<OpenedFile> openBoundedFile(const char* path, int64_t maxBytes);

// Reads exactly size bytes, retrying short reads; false on an error or an early end of file.
bool readFully(int fd, void* buffer, size_t size);

// Writes all size bytes, retrying short writes; false when any byte could not be written.
bool writeFully(int fd, const void* buffer, size_t size);

}  // namespace kavro::engine
