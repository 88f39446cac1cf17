/*
 * Writes doubles as decimal text with std::to_chars, which ignores the locale. Both formatters
 * refuse non-finite values before printing into a stack buffer, then drop the sign of a written
 * zero.
 */
#include "media/export/fixed_point.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace kavro {
namespace {

// Room for the largest finite double written out in full.
using Buffer = std::array<char, 400>;

void requireFinite(double value) {
    if (!std::isfinite(value))
        throw std::domain_error("a non-finite number cannot be written in a filter script");
}

// A small negative value can round to zero: -0.00001 with 4 decimals prints as "-0.0000" and
// becomes "0.0000". "-0.0010" keeps its sign, because the 1 is found.
std::string withoutNegativeZero(std::string_view text) {
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) {
        text.remove_prefix(1);
    }
    return std::string(text);
}

}  // namespace

std::string formatFixed(double value, int decimals) {
    requireFinite(value);
    Buffer buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    // Even a finite value can overrun the buffer if `decimals` is large enough.
    if (ec != std::errc()) throw std::domain_error("number too long for a filter script");
    return withoutNegativeZero(
        std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

std::string formatDecimal(double value) {
    requireFinite(value);
    Buffer buffer;
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc()) throw std::domain_error("number too long for an argument");
    return withoutNegativeZero(
        std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

}  // namespace kavro
