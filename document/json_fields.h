/*
 * Reads JSON objects through a thin reference type, so the type checks and the field access are
 * templates that need only its questions and conversions. A value is tested first, by hasJsonType
 * or hasExactKeys, and converted after; BasicJsonFields joins both steps in its getters.
 * NlohmannRef owns nothing, so the parsed JSON must outlive it and the fields built on it.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/format_error.h"

namespace kavro {

using Json = nlohmann::ordered_json;

// An nlohmann value seen through the questions the readers ask.
class NlohmannRef {
public:
    // Implicit, so a Json converts by itself where a ref is expected, such as the first argument
    // of JsonFields.
    NlohmannRef(const Json& value) : value_(&value) {}  // NOLINT(google-explicit-constructor)

    bool isObject() const { return value_->is_object(); }
    bool isArray() const { return value_->is_array(); }
    bool isString() const { return value_->is_string(); }
    bool isBoolean() const { return value_->is_boolean(); }
    bool isNull() const { return value_->is_null(); }
    // nlohmann's parser stores non-negative integers as unsigned, up to 2^64 - 1, so those above
    // 2^63 - 1 must be refused here or asInt64 would wrap them.
    bool isInt64() const {
        if (!value_->is_number_integer()) return false;
        return !value_->is_number_unsigned() ||
               value_->get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }
    bool isFiniteNumber() const {
        return isInt64() || (value_->is_number_float() && std::isfinite(value_->get<double>()));
    }
    std::size_t size() const { return value_->size(); }

    // A view into the stored string, valid while that value lives unchanged.
    std::string_view asString() const { return value_->get_ref<const std::string&>(); }
    std::int64_t asInt64() const { return value_->get<std::int64_t>(); }
    // Integers convert too and lose precision past 2^53: 9007199254740993 becomes
    // 9007199254740992.
    double asDouble() const { return value_->get<double>(); }
    bool asBoolean() const { return value_->get<bool>(); }

    std::optional<NlohmannRef> find(std::string_view key) const {
        const auto found = value_->find(key);
        if (found == value_->end()) return std::nullopt;
        return NlohmannRef(*found);
    }
    // Object members come with their key, array items with an empty one. nlohmann iterates a null
    // as empty and any other scalar as a single item, so a visitor that needs a container must
    // check for one first.
    template <class F>
    void forEach(F&& visit) const {
        if (value_->is_object()) {
            for (const auto& [key, value] : value_->items()) visit(std::string_view(key), NlohmannRef(value));
        } else {
            for (const auto& item : *value_) visit(std::string_view(), NlohmannRef(item));
        }
    }

private:
    const Json* value_;
};

// The value types of the document format. A JSON null never matches one.
enum class JsonType { string, integer, number, boolean, list, object };

struct JsonKey {
    std::string_view name;
    JsonType type;
};

template <class Ref>
bool hasJsonType(const Ref& value, JsonType type) {
    switch (type) {
        case JsonType::string:
            return value.isString();
        case JsonType::integer:
            return value.isInt64();
        // Integers count as numbers: 3 matches both integer and number, 3.0 only number.
        case JsonType::number:
            return value.isFiniteNumber();
        case JsonType::boolean:
            return value.isBoolean();
        case JsonType::list:
            return value.isArray();
        case JsonType::object:
            return value.isObject();
    }
    return false;
}

// The object has exactly these keys (no more, no fewer), each with a value of its type.
template <class Ref>
bool hasExactKeys(const Ref& object, std::span<const JsonKey> keys) {
    if (!object.isObject() || object.size() != keys.size()) return false;
    for (const auto& key : keys) {
        const auto found = object.find(key.name);
        if (!found || !hasJsonType(*found, key.type)) return false;
    }
    return true;
}

// Both overloads fit a Json equally well and the non-template one wins, which keeps the template
// from being instantiated with Json, a type without isObject.
inline bool hasExactKeys(const Json& object, std::span<const JsonKey> keys) {
    return hasExactKeys(NlohmannRef(object), keys);
}

// Typed access to the members of an object. Every failure throws `error`'s message as a FormatError.
template <class Ref>
class BasicJsonFields {
public:
    BasicJsonFields(const Ref& object, const char* error) : object_(object), error_(error) {
        if (!object.isObject()) fail();
    }

    // The member, or nothing when it is absent.
    std::optional<Ref> find(std::string_view key) const { return object_.find(key); }

    std::string string(std::string_view key) const {
        return std::string(require(key, JsonType::string).asString());
    }
    std::int64_t integer(std::string_view key) const { return require(key, JsonType::integer).asInt64(); }
    double number(std::string_view key) const { return require(key, JsonType::number).asDouble(); }
    bool boolean(std::string_view key) const { return require(key, JsonType::boolean).asBoolean(); }
    Ref list(std::string_view key) const { return require(key, JsonType::list); }

    // The second lookup through string() keeps the type check: a present member of the wrong type
    // throws instead of giving the fallback.
    std::string stringOr(std::string_view key, std::string fallback) const {
        return find(key) ? string(key) : std::move(fallback);
    }
    std::int64_t integerOr(std::string_view key, std::int64_t fallback) const {
        return find(key) ? integer(key) : fallback;
    }
    double numberOr(std::string_view key, double fallback) const {
        return find(key) ? number(key) : fallback;
    }

    [[noreturn]] void fail() const { throw FormatError(error_); }

private:
    Ref require(std::string_view key, JsonType type) const {
        const auto value = find(key);
        if (!value || !hasJsonType(*value, type)) fail();
        return *value;
    }

    Ref object_;
    // Not copied: the text must stay alive until the last call that can fail, as a string literal
    // does.
    const char* error_;
};

using JsonFields = BasicJsonFields<NlohmannRef>;

}  // namespace kavro
