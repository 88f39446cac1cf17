#pragma once

#include <QByteArray>
#include <QString>

namespace kavro {

// Writes the bytes to <path>.pending, flushes them to disk, renames the file over <path> and flushes
// the folder, so a crash leaves either the old or the new content. Mode is applied to the new file.
// Throws std::runtime_error on any failure.
void writeFileDurably(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

// Writes the bytes to a new <path>.pending and flushes them; returns that path. Whatever stood under
// that name (a stale file, a planted link, a FIFO) is removed, never opened: the file is created
// exclusively, so no link leads the write elsewhere and nothing can block it. Throws
// std::runtime_error.
QString writePendingFile(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

// Writes the bytes to a file at path, creating it, and flushes them to disk. With exclusive, an
// existing entry is refused (returns false) without touching it; without, only a regular file is
// replaced in place (a link, a FIFO or a folder is refused). Throws std::runtime_error.
bool writeFileFlushed(const QString& path, const QByteArray& bytes, bool exclusive, bool ownerOnly = false);

// Creates path with the bytes, or returns false when it exists (leaving it untouched). The bytes go
// to <path>.pending first and are linked into place in one step, so a crash leaves either no file or
// the whole one, never a torn file under the chosen name.
bool createFileDurably(const QString& path, const QByteArray& bytes);

// Flushes a folder's entries (renames and new files in it) to disk.
void syncFolder(const QString& folder);

// Renames from over to (replacing it) and flushes the folder. Throws std::runtime_error.
void renameDurably(const QString& from, const QString& to);

}  // namespace kavro
