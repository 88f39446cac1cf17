#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/json_decode.h"

namespace kavro {

// A decoded JSON text kept flat: every value is one node in a vector (containers before their
// members), strings point into the text unless they held escapes. Reading large values this way costs
// a few allocations instead of one per value.
class JsonTree {
public:
    enum class Type : std::uint8_t { null, boolean, integer, real, string, array, object };

    struct Node {
        Type type = Type::null;
        bool boolean = false;
        std::uint32_t childCount = 0;
        std::uint32_t nextSibling = 0;  // 0: the last member or item (the root is never a sibling)
        std::int64_t integer = 0;
        double real = 0.0;
        std::string_view key;   // of an object member
        std::string_view text;  // of a string
    };

    // The same strictness as decodeJson: throws JsonDecodeError. `text` must outlive the tree.
    static JsonTree parse(std::string_view text, const JsonDecodeLimits& limits = {});

    const Node& node(std::uint32_t index) const { return nodes_[index]; }

private:
    friend class JsonTreeBuilder;
    std::vector<Node> nodes_;
    std::deque<std::string> unescaped_;
};

// A value of a JsonTree.
class JsonTreeRef {
public:
    JsonTreeRef(const JsonTree& tree, std::uint32_t index = 0) : tree_(&tree), index_(index) {}

    JsonTree::Type type() const { return node().type; }
    std::size_t size() const { return node().childCount; }

    std::string_view asString() const { return node().text; }
    std::int64_t asInt64() const { return node().integer; }
    double asReal() const { return node().real; }
    bool asBoolean() const { return node().boolean; }

    // Members of an object as (key, value), items of an array with an empty key, in order.
    template <class F>
    void forEach(F&& visit) const {
        for (auto child = firstChild(); child; child = child->nextSibling()) visit(child->node().key, *child);
    }

private:
    const JsonTree::Node& node() const { return tree_->node(index_); }
    std::optional<JsonTreeRef> firstChild() const {
        if (size() == 0) return std::nullopt;
        return JsonTreeRef(*tree_, index_ + 1);
    }
    std::optional<JsonTreeRef> nextSibling() const {
        if (node().nextSibling == 0) return std::nullopt;
        return JsonTreeRef(*tree_, node().nextSibling);
    }

    const JsonTree* tree_;
    std::uint32_t index_;
};

}  // namespace kavro
