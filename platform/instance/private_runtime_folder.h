#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>

namespace kavro {

// True when the folder is a real directory (not a symlink) owned by the user and closed to
// everyone else (no group or other permission bits).
bool isPrivateFolderOf(const QString& folder, uid_t uid);

// The user's runtime folder: $XDG_RUNTIME_DIR when it is set, absolute and private; otherwise a
// folder "kavro-<uid>" in the temporary folder, created with mode 0700 and then checked the same
// way (a folder planted there by someone else is refused). None when no private folder exists.
std::optional<QString> privateRuntimeFolder(uid_t uid);

}  // namespace kavro
