#pragma once

namespace kavro::engine {

// Moves a file to a path where nothing may exist yet: renames within a file system and copies
// then deletes across file systems. An existing destination is never replaced, and on failure
// both paths are left as they were.
bool moveFileWithoutReplace(const char* source, const char* destination);

// The fallback for file systems that cannot rename without replacing: a hard link, which
// refuses an existing destination, then removal of the source name. Where hard links are not
// supported either, the move fails and nothing changes.
bool linkThenUnlink(const char* source, const char* destination);

// The move across file systems: a copy flushed to disk under a unique ".pending" name beside the
// destination, moved onto the destination without replacing, then removal of the source. On any
// failure the copy is removed and both paths are as they were.
bool copyThenUnlink(const char* source, const char* destination);

}  // namespace kavro::engine
