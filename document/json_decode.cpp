#include "document/json_decode.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "document/text_rules.h"

namespace kavro {
namespace {

using Json = nlohmann::ordered_json;

// Most objects of our files hold a handful of members; starting there saves regrowing each one.
constexpr std::size_t kFirstCapacity = 4;

// A recursive-descent reader that builds the value in place. It refuses what a general parser
// tolerates (duplicate keys, integers past int64, numbers that overflow a double) and keeps nesting
// bounded, so hostile input costs at most one pass.
class StrictReader {
public:
    StrictReader(std::string_view text, std::size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

    Json read() {
        Json root;
        skipSpace();
        readValue(root, 0);
        skipSpace();
        if (pos_ != text_.size()) fail("trailing characters");
        return root;
    }

private:
    [[noreturn]] void fail(const char* reason) const {
        throw JsonDecodeError(std::string(reason) + " at byte " + std::to_string(pos_));
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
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

    void readValue(Json& out, std::size_t depth) {
        switch (peek()) {
            case '{': return readObject(out, depth + 1);
            case '[': return readArray(out, depth + 1);
            case '"': out = readString(); return;
            case 't': expectWord("true"), out = true; return;
            case 'f': expectWord("false"), out = false; return;
            case 'n': expectWord("null"), out = nullptr; return;
            default: readNumber(out); return;
        }
    }

    void readObject(Json& out, std::size_t depth) {
        if (depth > maxDepth_) fail("nesting too deep");
        expect('{');
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(kFirstCapacity);
        std::unordered_set<std::string> manyKeys;
        skipSpace();
        if (peek() == '}') {
            ++pos_;
            return;
        }
        while (true) {
            skipSpace();
            std::string key = readString();
            requireNewKey(members, manyKeys, key);
            skipSpace();
            expect(':');
            skipSpace();
            members.emplace_back(std::move(key), Json());
            readValue(members.back().second, depth);
            skipSpace();
            if (peek() == '}') {
                ++pos_;
                return;
            }
            expect(',');
        }
    }

    // Small objects are searched; large ones keep a set, so many keys never cost quadratic time.
    void requireNewKey(const Json::object_t& members, std::unordered_set<std::string>& manyKeys, const std::string& key) {
        constexpr std::size_t kSearchLimit = 32;
        if (members.size() < kSearchLimit) {
            for (const auto& member : members) {
                if (member.first == key) fail("duplicate key");
            }
            if (members.size() + 1 == kSearchLimit) {
                for (const auto& member : members) manyKeys.insert(member.first);
                manyKeys.insert(key);
            }
            return;
        }
        if (!manyKeys.insert(key).second) fail("duplicate key");
    }

    void readArray(Json& out, std::size_t depth) {
        if (depth > maxDepth_) fail("nesting too deep");
        expect('[');
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(kFirstCapacity);
        skipSpace();
        if (peek() == ']') {
            ++pos_;
            return;
        }
        while (true) {
            skipSpace();
            items.emplace_back();
            readValue(items.back(), depth);
            skipSpace();
            if (peek() == ']') {
                ++pos_;
                return;
            }
            expect(',');
        }
    }

    std::string readString() {
        expect('"');
        std::string out;
        while (true) {
            const std::size_t start = pos_;
            while (!atEnd() && text_[pos_] != '"' && text_[pos_] != '\\' && static_cast<unsigned char>(text_[pos_]) >= 0x20) {
                if (static_cast<unsigned char>(text_[pos_]) < 0x80) {
                    ++pos_;
                    continue;
                }
                const std::size_t length = utf8SequenceLength(text_, pos_);
                if (length == 0) fail("invalid UTF-8");
                pos_ += length;
            }
            out.append(text_.substr(start, pos_ - start));
            if (atEnd()) fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (c != '\\') fail("control character in string");
            readEscape(out);
        }
    }

    void readEscape(std::string& out) {
        if (atEnd()) fail("unterminated escape");
        switch (text_[pos_++]) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': return appendUtf8(out, readCodePoint());
            default: fail("unknown escape");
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
    void readNumber(Json& out) {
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
            std::int64_t value = 0;
            const auto [end, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || end != last) fail("integer out of range");
            out = value;
        } else {
            double value = 0;
            const auto [end, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || end != last) fail("number out of range");
            out = value;
        }
    }

    std::string_view text_;
    std::size_t maxDepth_;
    std::size_t pos_ = 0;
};

}  // namespace

nlohmann::ordered_json decodeJson(std::string_view text, const JsonDecodeLimits& limits) {
    if (text.size() > limits.maxBytes) throw JsonDecodeError("input too large");
    return StrictReader(text, limits.maxDepth).read();
}

}  // namespace kavro
