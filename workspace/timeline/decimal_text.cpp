/*
 * Turns numbers into text and typed text into numbers through std::to_chars and std::from_chars,
 * which ignore the locale. Neither function throws on bad input: one falls back to "0", the other
 * to an empty optional.
 */
#include "workspace/timeline/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kavro {

std::string fixedDecimals(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    // Conversion fails when the digits do not fit the 64 characters, as for 1e70.
    if (ec != std::errc{}) return "0";
    return std::string(buffer.data(), end);
}

std::optional<double> readDecimal(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0;
    const char* last = number.data() + number.size();
    const auto [end, ec] = std::from_chars(number.data(), last, value, std::chars_format::fixed);
    // Parsing must reach the end, so "1,000.5", now "1.000.5", is refused at its second point.
    // from_chars also reads "inf" and "nan", hence the finite check.
    if (number.empty() || ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace kavro
