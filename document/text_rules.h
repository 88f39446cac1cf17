#pragma once

#include <cstddef>
#include <string_view>

namespace kavro {

// 1 to 80 ASCII letters, digits, underscores or hyphens: the ids that may become file names.
bool isIdentifier(std::string_view id);

// The length of the well-formed UTF-8 sequence that starts at byte i, or 0 when there is none
// (overlong forms, surrogates and code points past U+10FFFF are not well formed).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

// Length in UTF-16 code units of UTF-8 text (an invalid byte counts as one unit).
std::size_t utf16Length(std::string_view text);

// True when the text holds nothing but white space (as a trimmed text would be empty).
bool isBlank(std::string_view text);

bool containsNul(std::string_view text);

// Longer than 32,768 code units or holding NUL: refused wherever a document string is read.
bool isBadDocumentString(std::string_view text);

}  // namespace kavro
