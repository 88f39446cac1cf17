#pragma once

#include <QString>

namespace kavro {

enum class RenameResult { Renamed, TargetExists, Failed };

// Moves a file onto a name that must not exist yet, atomically (renameat2 RENAME_NOREPLACE;
// link and unlink where the file system lacks it). An existing target is never replaced.
RenameResult renameNoReplace(const QString& from, const QString& to);

}  // namespace kavro
