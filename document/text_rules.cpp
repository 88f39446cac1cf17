/*
 * Steps through UTF-8 text by code point to measure it in UTF-16 units, find blank text and refuse
 * unfit document strings. utf8SequenceLength decides what is well formed, nextCodePoint decodes on
 * top of it and moves the caller's index, and the measuring and blank checks loop over that. An
 * invalid byte still moves the index by one, so these loops end on any input.
 */
#include "document/text_rules.h"

#include <algorithm>
#include <array>

namespace kavro {
namespace {

constexpr std::size_t kMaxIdentifierLength = 80;
constexpr std::size_t kMaxDocumentStringUnits = 32768;

// Spelled-out ranges keep the answer independent of the locale, and bytes of 0x80 and above match
// none of them.
bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Decodes one code point; an invalid sequence yields U+FFFD and consumes one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0) {
        ++i;
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    // The shifted mask strips the length marker from the lead byte. For E2 80 94 the length is 3
    // and the mask 0x0F, which leaves 0x2; two rounds of six bits then give 0x80 and 0x2014.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return cp;
}

bool isWhiteSpace(char32_t cp) {
    static constexpr std::array<char32_t, 10> kOthers{0x20,   0x85,   0xA0,   0x1680, 0x2028,
                                                      0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};
    if (cp >= 0x09 && cp <= 0x0D) return true;
    if (cp >= 0x2000 && cp <= 0x200A) return true;
    // U+FFFD is not in the list, so an invalid byte makes a text count as not blank.
    return std::find(kOthers.begin(), kOthers.end(), cp) != kOthers.end();
}

}  // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The caller must pass i below text.size(), since the lead byte is read without a check.
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    // Second-byte ranges exclude overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed ranges sit right at the limits: E0 A0 80 is U+0800, ED 9F BF is U+D7FF, F0
        // 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test must come first: it keeps the reads of the second and later bytes inside the
    // text when a sequence is cut off at the end.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool isIdentifier(std::string_view id) {
    return !id.empty() && id.size() <= kMaxIdentifierLength &&
           std::all_of(id.begin(), id.end(), isIdentifierChar);
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    // The loop header has no increment because nextCodePoint advances i.
    for (std::size_t i = 0; i < text.size();) units += nextCodePoint(text, i) > 0xFFFF ? 2 : 1;
    return units;
}

bool isBlank(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (!isWhiteSpace(nextCodePoint(text, i))) return false;
    }
    return true;
}

bool containsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool isBadDocumentString(std::string_view text) {
    return containsNul(text) || utf16Length(text) > kMaxDocumentStringUnits;
}

}  // namespace kavro
