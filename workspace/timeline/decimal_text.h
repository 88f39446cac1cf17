#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavro {

// `value` with exactly `decimals` digits after a point, whatever the locale ("1.50").
std::string fixedDecimals(double value, int decimals);

// A number typed by the user: a decimal comma reads as a point ("2,5" is 2.5), surrounding blanks
// and a leading "+" are allowed. Nothing for text that is not wholly one finite number.
std::optional<double> readDecimal(std::string_view text);

}  // namespace kavro
