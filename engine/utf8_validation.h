#pragma once

namespace kavro::engine {

// True when the NUL-terminated text is well-formed UTF-8: no stray continuation bytes, no
// truncated, overlong or surrogate sequences, nothing beyond U+10FFFF. Every path the engine
// is handed goes through this check before it is used.
bool isValidUtf8(const char* text);

}  // namespace kavro::engine
