#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace kavro {

// Input that is not JSON we accept. The message is for logs, never for the user.
class JsonDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonDecodeLimits {
    std::size_t maxBytes = 8u << 20;
    std::size_t maxDepth = 64;
};

// Strict decoding of text from files and the network: well-formed UTF-8 only, no duplicate keys, no
// integer outside int64, no number that overflows a double, bounded size and nesting. Keys keep
// their order.
nlohmann::ordered_json decodeJson(std::string_view text, const JsonDecodeLimits& limits = {});

}  // namespace kavro
