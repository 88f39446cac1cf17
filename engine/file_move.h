#pragma once

namespace kavro::engine {

// Moves a file to a path where nothing may exist yet: renames within a file system and copies
// then deletes across file systems. An existing destination is never replaced, and on failure
// both paths are left as they were.
bool moveFileWithoutReplace(const char* source, const char* destination);

// The fallback for file systems that cannot rename without replacing: a hard link, which
// refuses an existing destination, then removal of the source name.
bool linkThenUnlink(const char* source, const char* destination);

// The fallback across file systems (or where hard links are not supported): an exclusive copy
// flushed to disk before the source is removed; a partial copy is removed again.
bool copyThenUnlink(const char* source, const char* destination);

}  // namespace kavro::engine
