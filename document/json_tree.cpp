#include "document/json_tree.h"

#include <charconv>
#include <limits>
#include <unordered_set>

#include "document/text_rules.h"

namespace kavro {

// A recursive-descent reader that refuses what a general parser tolerates (duplicate keys, integers
// past int64, numbers that overflow a double, lone surrogates, invalid UTF-8) and keeps nesting
// bounded, so hostile input costs at most one pass.
class JsonTreeBuilder {
public:
    JsonTreeBuilder(std::string_view text, std::size_t maxDepth, JsonTree& tree)
        : text_(text), maxDepth_(maxDepth), tree_(tree) {}

    void build() {
        if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) fail("input too large");
        tree_.nodes_.reserve(text_.size() / 8 + 1);
        skipSpace();
        readValue(addNode(), 0);
        skipSpace();
        if (pos_ != text_.size()) fail("trailing characters");
    }

private:
    using Type = JsonTree::Type;

    [[noreturn]] void fail(const char* reason) const {
        throw JsonDecodeError(std::string(reason) + " at byte " + std::to_string(pos_));
    }

    JsonTree::Node& at(std::uint32_t index) { return tree_.nodes_[index]; }
    std::uint32_t addNode() {
        tree_.nodes_.emplace_back();
        return static_cast<std::uint32_t>(tree_.nodes_.size() - 1);
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    void expect(char c) {
        if (peek() != c) fail("unexpected character");
        ++pos_;
    }

    void expectWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) fail("unexpected word");
        pos_ += word.size();
    }

    void readValue(std::uint32_t index, std::size_t depth) {
        switch (peek()) {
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
                expectWord("true"), at(index).type = Type::boolean, at(index).boolean = true;
                return;
            case 'f':
                expectWord("false"), at(index).type = Type::boolean;
                return;
            case 'n':
                expectWord("null");
                return;
            default:
                readNumber(at(index));
                return;
        }
    }

    void readContainer(std::uint32_t index, std::size_t depth, Type type, char close) {
        if (depth > maxDepth_) fail("nesting too deep");
        ++pos_;
        at(index).type = type;
        skipSpace();
        if (peek() == close) {
            ++pos_;
            return;
        }
        KeyCheck keys;
        std::uint32_t previous = 0;
        std::uint32_t count = 0;
        while (true) {
            skipSpace();
            const std::uint32_t child = addNode();
            if (type == Type::object) {
                const std::string_view key = readString();
                keys.requireNew(*this, key);
                at(child).key = key;
                skipSpace();
                expect(':');
                skipSpace();
            }
            readValue(child, depth);
            if (previous != 0) at(previous).nextSibling = child;
            previous = child;
            ++count;
            skipSpace();
            if (peek() == close) {
                ++pos_;
                at(index).childCount = count;
                return;
            }
            expect(',');
        }
    }

    // Small objects are searched; large ones keep a set, so many keys never cost quadratic time.
    struct KeyCheck {
        static constexpr std::size_t kSearchLimit = 32;
        std::vector<std::string_view> few;
        std::unordered_set<std::string_view> many;

        void requireNew(JsonTreeBuilder& builder, std::string_view key) {
            if (few.size() < kSearchLimit) {
                for (const auto& known : few) {
                    if (known == key) builder.fail("duplicate key");
                }
                few.push_back(key);
                if (few.size() == kSearchLimit) many.insert(few.begin(), few.end());
                return;
            }
            if (!many.insert(key).second) builder.fail("duplicate key");
        }
    };

    // The string's text: a view into the input when it holds no escape, else its decoded copy.
    std::string_view readString() {
        expect('"');
        const std::size_t start = pos_;
        scanPlain();
        if (atEnd()) fail("unterminated string");
        if (text_[pos_] == '"') return text_.substr(start, pos_++ - start);
        std::string decoded(text_.substr(start, pos_ - start));
        while (true) {
            if (atEnd()) fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') break;
            if (c != '\\') fail("control character in string");
            readEscape(decoded);
            const std::size_t run = pos_;
            scanPlain();
            decoded.append(text_.substr(run, pos_ - run));
        }
        return tree_.unescaped_.emplace_back(std::move(decoded));
    }

    // Moves over characters that stand for themselves, checking UTF-8 on the way.
    void scanPlain() {
        while (!atEnd()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"' || c == '\\' || c < 0x20) return;
            if (c < 0x80) {
                ++pos_;
                continue;
            }
            const std::size_t length = utf8SequenceLength(text_, pos_);
            if (length == 0) fail("invalid UTF-8");
            pos_ += length;
        }
    }

    void readEscape(std::string& out) {
        if (atEnd()) fail("unterminated escape");
        switch (text_[pos_++]) {
            case '"':
                out += '"';
                return;
            case '\\':
                out += '\\';
                return;
            case '/':
                out += '/';
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                return appendUtf8(out, readCodePoint());
            default:
                fail("unknown escape");
        }
    }

    char32_t readHex4() {
        if (pos_ + 4 > text_.size()) fail("short unicode escape");
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
        if (ec != std::errc() || end != text_.data() + pos_ + 4) fail("bad unicode escape");
        pos_ += 4;
        return value;
    }

    // A \u escape, joined with its low surrogate; a lone surrogate is refused.
    char32_t readCodePoint() {
        const char32_t unit = readHex4();
        if (unit >= 0xDC00 && unit <= 0xDFFF) fail("lone low surrogate");
        if (unit < 0xD800 || unit > 0xDBFF) return unit;
        if (text_.substr(pos_, 2) != "\\u") fail("lone high surrogate");
        pos_ += 2;
        const char32_t low = readHex4();
        if (low < 0xDC00 || low > 0xDFFF) fail("lone high surrogate");
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    static void appendUtf8(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool isDigit() const { return !atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

    void requireDigits() {
        if (!isDigit()) fail("malformed number");
        while (isDigit()) ++pos_;
    }

    // The JSON number grammar; integers must fit int64, reals must be finite (no overflow or underflow).
    void readNumber(JsonTree::Node& out) {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
        } else {
            requireDigits();
        }
        bool integral = true;
        if (peek() == '.') {
            ++pos_, integral = false;
            requireDigits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_, integral = false;
            if (peek() == '+' || peek() == '-') ++pos_;
            requireDigits();
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (integral) {
            const auto [end, ec] = std::from_chars(first, last, out.integer);
            if (ec != std::errc() || end != last) fail("integer out of range");
            out.type = Type::integer;
        } else {
            const auto [end, ec] = std::from_chars(first, last, out.real);
            if (ec != std::errc() || end != last) fail("number out of range");
            out.type = Type::real;
        }
    }

    std::string_view text_;
    std::size_t maxDepth_;
    JsonTree& tree_;
    std::size_t pos_ = 0;
};

JsonTree JsonTree::parse(std::string_view text, const JsonDecodeLimits& limits) {
    if (text.size() > limits.maxBytes) throw JsonDecodeError("input too large");
    JsonTree tree;
    JsonTreeBuilder(text, limits.maxDepth, tree).build();
    return tree;
}

}  // namespace kavro
