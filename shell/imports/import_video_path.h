#pragma once

#include <QString>

namespace kavro {

// Checks a path handed over for import and returns the file with its links resolved. A path that
// is not absolute or holds a NUL, a file that is not a supported video, or a missing or empty
// file throws ImportRefusal with the user's message; a file that cannot be opened for reading
// throws std::runtime_error.
QString validateImportVideoPath(const QString& path);

// The dedupe key of a checked file: its path in lower case, its size in bytes and its
// modification time in nanoseconds, joined by "|".
QString importDedupeKey(const QString& resolvedPath);

}  // namespace kavro
