/*
 * Makes random version 4 UUID text and checks text for that exact form. Both functions share one
 * rule for the dashes, whose positions count characters of the finished text, not bytes.
 */
#include "document/uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace kavro {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Where the dashes stand in the text form.
bool isDash(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::string newUuidV4() {
    // One generator for each thread, seeded on that thread's first call, so calls share no state
    // and need no lock.
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = generator();
        for (std::size_t k = 0; k < 8; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // Fixes the version and variant bits and keeps the other bits random: 0xFF becomes 0x4F in
    // byte 6 and 0xBF in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (isDash(text.size())) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

bool isLowerCaseUuidV4(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDash(i) ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Characters 14 and 19 are the high digits of bytes 6 and 8.
    return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

}  // namespace kavro
