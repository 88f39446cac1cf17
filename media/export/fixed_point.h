#pragma once

#include <cstdint>
#include <string>

namespace kavro {

// Numbers as ffmpeg reads them in filter scripts and arguments: plain decimal, never an exponent,
// never the locale's separator. A non-finite value has no such form and throws std::domain_error, so
// no "nan" or "inf" ever reaches a script.

// `decimals` digits after the point, a minus sign only when the written value is not zero.
std::string formatFixed(double value, int decimals);
inline std::string fmt4(double value) { return formatFixed(value, 4); }
inline std::string fmt6(double value) { return formatFixed(value, 6); }
inline std::string fmt8(double value) { return formatFixed(value, 8); }

// The shortest plain decimal that reads back as exactly `value` ("2", "0.5", "1.25").
std::string formatDecimal(double value);

inline std::string formatInteger(std::int64_t value) { return std::to_string(value); }

}  // namespace kavro
