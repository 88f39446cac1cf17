#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kavro {

using Json = nlohmann::ordered_json;

// The value types of the document format. A JSON null never matches one.
enum class JsonType { string, integer, number, boolean, list, object };

struct JsonKey {
    std::string_view name;
    JsonType type;
};

bool hasJsonType(const Json& value, JsonType type);

// The object has exactly these keys (no more, no fewer), each with a value of its type.
bool hasExactKeys(const Json& object, std::span<const JsonKey> keys);

// Typed access to one member of an object. Every failure throws `error`'s message as a FormatError.
class JsonFields {
public:
    JsonFields(const Json& object, const char* error);

    // The member, or nullptr when it is absent.
    const Json* find(std::string_view key) const;

    std::string string(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    double number(std::string_view key) const;
    bool boolean(std::string_view key) const;
    const Json& list(std::string_view key) const;

    std::string stringOr(std::string_view key, std::string fallback) const;
    std::int64_t integerOr(std::string_view key, std::int64_t fallback) const;
    double numberOr(std::string_view key, double fallback) const;

    [[noreturn]] void fail() const;

private:
    const Json& require(std::string_view key, JsonType type) const;

    const Json& object_;
    const char* error_;
};

}  // namespace kavro
