#pragma once

#include <string>

namespace kavro {

// `value` with exactly `decimals` digits after a point, whatever the locale ("1.50").
std::string fixedDecimals(double value, int decimals);

}  // namespace kavro
