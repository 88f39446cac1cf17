#include "engine/utf8_validation.h"

#include <cstdint>

namespace kavro::engine {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence that starts with lead, or 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The second byte carries the limits that rule out overlong forms, surrogates and values
// beyond U+10FFFF.
bool secondByteAllowed(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return isContinuation(second);
    }
}

}  // namespace

bool isValidUtf8(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != 0) {
        const int length = sequenceLength(bytes[0]);
        if (length == 0) return false;
        if (length > 1 && !secondByteAllowed(bytes[0], bytes[1])) return false;
        for (int i = 2; i < length; ++i) {
            if (!isContinuation(bytes[i])) return false;
        }
        bytes += length;
    }
    return true;
}

}  // namespace kavro::engine
