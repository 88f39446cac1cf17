/*
 * Turns JSON text into a tree of nlohmann values in two steps: the text is parsed into a compact
 * JsonTree under the given limits, then each node is copied recursively into an ordered value that
 * keeps the members in their order.
 */
#include "document/json_decode.h"

#include "document/json_tree.h"

namespace kavro {
namespace {

// Calls itself once per nesting level, so the depth of the parsed tree sets the stack use.
nlohmann::ordered_json toValue(const JsonTreeRef& ref) {
    using Type = JsonTree::Type;
    switch (ref.type()) {
        case Type::null:
            return nullptr;
        case Type::boolean:
            return ref.asBoolean();
        // Integers and reals stay separate number types, so a reader can still tell them apart.
        case Type::integer:
            return ref.asInt64();
        case Type::real:
            return ref.asReal();
        case Type::string:
            return std::string(ref.asString());
        case Type::array: {
            auto items = nlohmann::ordered_json::array();
            // Reserving through the underlying array avoids repeated growth while items are added.
            items.get_ref<nlohmann::ordered_json::array_t&>().reserve(ref.size());
            ref.forEach([&](std::string_view, const JsonTreeRef& item) { items.push_back(toValue(item)); });
            return items;
        }
        case Type::object: {
            auto object = nlohmann::ordered_json::object();
            auto& members = object.get_ref<nlohmann::ordered_json::object_t&>();
            members.reserve(ref.size());
            // Keys are known to be unique, so append without the ordered map's linear search.
            ref.forEach([&](std::string_view key, const JsonTreeRef& value) {
                members.emplace_back(std::string(key), toValue(value));
            });
            return object;
        }
    }
    // Reached only if the type matches none of the cases.
    return nullptr;
}

}  // namespace

nlohmann::ordered_json decodeJson(std::string_view text, const JsonDecodeLimits& limits) {
    // The limits act here, before any value is built. The tree stays alive through the conversion
    // that reads it.
    const JsonTree tree = JsonTree::parse(text, limits);
    return toValue(JsonTreeRef(tree));
}

}  // namespace kavro
