#pragma once

#include <cstddef>

#include "document/json_scanner.h"

namespace kavro {

// The length writeJsonReal gives for a number read as a real. When its text has at most 15
// significant digits they are the shortest digits that read back as the value, so the length follows
// from their count and power of ten without writing the real; other numbers are written to measure.
std::size_t writtenRealLength(const JsonNumber& number);

}  // namespace kavro
