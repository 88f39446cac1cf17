#include "document/json_real_length.h"

#include <algorithm>

#include "document/json_sinks.h"

namespace kavro {
namespace {

// Fifteen significant decimal digits always survive a round trip through a double, so two different
// texts of at most 15 digits never read as the same value: such a text holds the shortest digits.
constexpr int kExactDigits = 15;
// Far from the subnormal range, where fewer digits survive.
constexpr int kPowerBound = 300;

std::size_t decimalWidth(int value) {
    std::size_t width = 1;
    for (int rest = value < 0 ? -value : value; rest >= 10; rest /= 10) ++width;
    return width;
}

// The shorter of the fixed and the scientific form, fixed on a tie; a whole real gains ".0".
std::size_t shortestFormLength(int count, int power) {
    const auto digits = static_cast<std::size_t>(count);
    const std::size_t scientific =
        digits + (count > 1 ? 1 : 0) + 2 + std::max<std::size_t>(2, decimalWidth(power));
    std::size_t fixed = 0;
    bool whole = false;
    if (power >= count - 1) {
        fixed = static_cast<std::size_t>(power) + 1, whole = true;
    } else if (power >= 0) {
        fixed = digits + 1;
    } else {
        fixed = digits + 1 + static_cast<std::size_t>(-power);
    }
    if (fixed > scientific) return scientific;
    return whole ? fixed + 2 : fixed;
}

}  // namespace

std::size_t writtenRealLength(const JsonNumber& number) {
    const DecimalDigits& digits = number.digits;
    const double value = number.asDouble();
    if (digits.count > 0 && digits.count <= kExactDigits && digits.leadingPower >= -kPowerBound &&
        digits.leadingPower <= kPowerBound) {
        return (value < 0 ? 1 : 0) + shortestFormLength(digits.count, digits.leadingPower);
    }
    char buffer[kRealBufferSize];
    return writeJsonReal(value, buffer);
}

}  // namespace kavro
