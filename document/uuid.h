#pragma once

#include <string>

namespace kavro {

// A random version-4 UUID in lower case, 8-4-4-4-12 hexadecimal digits: ids of new records.
std::string newUuidV4();

// True for exactly that form (lower-case hexadecimal, version 4, RFC 4122 variant).
bool isLowerCaseUuidV4(const std::string& text);

}  // namespace kavro
