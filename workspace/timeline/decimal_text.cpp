#include "workspace/timeline/decimal_text.h"

#include <array>
#include <charconv>

namespace kavro {

std::string fixedDecimals(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc{}) return "0";
    return std::string(buffer.data(), end);
}

}  // namespace kavro
