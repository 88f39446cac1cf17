/*
 * Checks parsed JSON values against the types of the document format and reads object members with
 * those checks applied. The typed getters go through require, which looks the key up with find and
 * tests the value with hasJsonType, so a missing member and a mistyped one end in the same
 * FormatError. The Or getters take the same path once the key is known to be present.
 */
#include "document/json_fields.h"

#include <cmath>
#include <limits>

#include "document/format_error.h"

namespace kavro {
namespace {

// nlohmann reports signed and unsigned integers alike as integers, so the unsigned ones need an
// upper bound: 9223372036854775807 passes, 9223372036854775808 does not.
bool isInt64(const Json& value) {
    if (!value.is_number_integer()) return false;
    return !value.is_number_unsigned() ||
           value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

}  // namespace

bool hasJsonType(const Json& value, JsonType type) {
    switch (type) {
        case JsonType::string: return value.is_string();
        case JsonType::integer: return isInt64(value);
        case JsonType::number:
            return isInt64(value) || (value.is_number_float() && std::isfinite(value.get<double>()));
        case JsonType::boolean: return value.is_boolean();
        case JsonType::list: return value.is_array();
        case JsonType::object: return value.is_object();
    }
    return false;
}

bool hasExactKeys(const Json& object, std::span<const JsonKey> keys) {
    // Equal sizes plus every listed key found leave no room for an extra member, provided the
    // names in `keys` are distinct.
    if (!object.is_object() || object.size() != keys.size()) return false;
    for (const auto& key : keys) {
        const auto found = object.find(key.name);
        if (found == object.end() || !hasJsonType(*found, key.type)) return false;
    }
    return true;
}

JsonFields::JsonFields(const Json& object, const char* error) : object_(object), error_(error) {
    if (!object.is_object()) fail();
}

void JsonFields::fail() const { throw FormatError(error_); }

const Json* JsonFields::find(std::string_view key) const {
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

const Json& JsonFields::require(std::string_view key, JsonType type) const {
    const Json* value = find(key);
    if (value == nullptr || !hasJsonType(*value, type)) fail();
    return *value;
}

std::string JsonFields::string(std::string_view key) const { return require(key, JsonType::string).get<std::string>(); }
std::int64_t JsonFields::integer(std::string_view key) const {
    return require(key, JsonType::integer).get<std::int64_t>();
}
double JsonFields::number(std::string_view key) const { return require(key, JsonType::number).get<double>(); }
bool JsonFields::boolean(std::string_view key) const { return require(key, JsonType::boolean).get<bool>(); }
const Json& JsonFields::list(std::string_view key) const { return require(key, JsonType::list); }

// The fallback covers an absent key only: a member that is present as null or with another type
// still throws.
std::string JsonFields::stringOr(std::string_view key, std::string fallback) const {
    return find(key) ? string(key) : std::move(fallback);
}
std::int64_t JsonFields::integerOr(std::string_view key, std::int64_t fallback) const {
    return find(key) ? integer(key) : fallback;
}
double JsonFields::numberOr(std::string_view key, double fallback) const {
    return find(key) ? number(key) : fallback;
}

}  // namespace kavro
