/*
 * Turns JSON text into the flat node vector of a JsonTree in one recursive pass. parse checks the
 * byte limit and runs a builder, whose readValue dispatches on the next character and calls
 * readContainer, which calls readValue again for its members. A node is added before its value is
 * read, which puts containers ahead of their contents. Nodes are addressed by index rather than by
 * a kept reference, because adding one can reallocate the vector.
 */
#include "document/json_tree.h"

#include <limits>

#include "document/json_scanner.h"

namespace kavro {

// A recursive-descent reader that refuses what a general parser tolerates (duplicate keys and the
// scanner's refusals) and keeps nesting bounded, so hostile input costs at most one pass.
class JsonTreeBuilder {
public:
    JsonTreeBuilder(std::string_view text, std::size_t maxDepth, JsonTree& tree)
        : scan_(text), size_(text.size()), maxDepth_(maxDepth), tree_(tree) {}

    void build() {
        // Node indexes are 32-bit. A value takes at least one character, so a text below this size
        // cannot produce more nodes than an index can number.
        if (size_ >= std::numeric_limits<std::uint32_t>::max()) scan_.fail("input too large");
        tree_.nodes_.reserve(size_ / 8 + 1);
        scan_.skipSpace();
        readValue(addNode(), 0);
        scan_.skipSpace();
        if (!scan_.atEnd()) scan_.fail("trailing characters");
    }

private:
    using Type = JsonTree::Type;

    JsonTree::Node& at(std::uint32_t index) { return tree_.nodes_[index]; }
    std::uint32_t addNode() {
        tree_.nodes_.emplace_back();
        return static_cast<std::uint32_t>(tree_.nodes_.size() - 1);
    }

    void readValue(std::uint32_t index, std::size_t depth) {
        switch (scan_.peek()) {
            case '{':
                return readContainer(index, depth + 1, Type::object, '}');
            case '[':
                return readContainer(index, depth + 1, Type::array, ']');
            case '"': {
                const std::string_view text = readString();
                at(index).type = Type::string;
                at(index).text = text;
                return;
            }
            case 't':
                scan_.expectWord("true"), at(index).type = Type::boolean, at(index).boolean = true;
                return;
            case 'f':
                scan_.expectWord("false"), at(index).type = Type::boolean;
                return;
            case 'n':
                scan_.expectWord("null");
                return;
            default:
                readNumber(at(index));
                return;
        }
    }

    void readContainer(std::uint32_t index, std::size_t depth, Type type, char close) {
        // The root container has depth 1, so a limit of 2 accepts [[1]] and refuses [[[1]]].
        if (depth > maxDepth_) scan_.fail("nesting too deep");
        scan_.advance();
        at(index).type = type;
        scan_.skipSpace();
        if (scan_.peek() == close) {
            scan_.advance();
            return;
        }
        UniqueKeys keys;
        // 0 stands for no previous child: the root has index 0 and is nobody's child.
        std::uint32_t previous = 0;
        std::uint32_t count = 0;
        while (true) {
            scan_.skipSpace();
            // In [[1],2] the root is node 0, the inner array node 1, its item node 2 and the
            // number 2 node 3, so node 1 gets nextSibling 3. A first child thus sits right after
            // its container, where JsonTreeRef::firstChild looks for it.
            const std::uint32_t child = addNode();
            if (type == Type::object) {
                const std::string_view key = readString();
                // Keys are compared after decoding, so an escaped spelling of the same key counts
                // as a duplicate.
                if (!keys.insert(key)) scan_.fail("duplicate key");
                at(child).key = key;
                scan_.skipSpace();
                scan_.expect(':');
                scan_.skipSpace();
            }
            readValue(child, depth);
            if (previous != 0) at(previous).nextSibling = child;
            previous = child;
            ++count;
            scan_.skipSpace();
            if (scan_.peek() == close) {
                scan_.advance();
                at(index).childCount = count;
                return;
            }
            scan_.expect(',');
        }
    }

    // A view into the input, or into the tree's own copy when the string held escapes.
    std::string_view readString() {
        const JsonString string = scan_.readString(decoded_);
        if (!string.escaped) return string.text;
        // A deque keeps its strings in place as it grows, so views handed out earlier stay valid;
        // in a growing vector, short strings would move along with their characters.
        return tree_.unescaped_.emplace_back(std::move(decoded_));
    }

    void readNumber(JsonTree::Node& out) {
        const JsonNumber number = scan_.readNumber();
        if (number.integral) {
            out.type = Type::integer;
            out.integer = number.integer;
        } else {
            out.type = Type::real;
            out.real = number.real;
        }
    }

    JsonScanner scan_;
    std::size_t size_;
    std::size_t maxDepth_;
    JsonTree& tree_;
    std::string decoded_;
};

JsonTree JsonTree::parse(std::string_view text, const JsonDecodeLimits& limits) {
    if (text.size() > limits.maxBytes) throw JsonDecodeError("input too large");
    JsonTree tree;
    JsonTreeBuilder(text, limits.maxDepth, tree).build();
    return tree;
}

}  // namespace kavro
