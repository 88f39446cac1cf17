#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kavro {

// A string token: a view into the input when it held no escape, else into the caller's buffer.
struct JsonString {
    std::string_view text;
    bool escaped = false;
};

// The digits of a number from its first to its last non-zero one (none for zero): how many, their
// value when there are at most 19, and the power of ten of the first.
struct DecimalDigits {
    int count = 0;
    std::uint64_t value = 0;
    int leadingPower = 0;
};

// A number token with the input text it was read from.
struct JsonNumber {
    bool integral = true;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string_view text;
    DecimalDigits digits;

    double asDouble() const { return integral ? static_cast<double>(integer) : real; }
};

// The tokens of strict JSON, read one at a time from the text: everything a general parser tolerates
// and we refuse (integers past int64, numbers that overflow a double, lone surrogates, invalid UTF-8,
// control characters in strings) throws JsonDecodeError with the reason and the byte.
class JsonScanner {
public:
    explicit JsonScanner(std::string_view text) : text_(text) {}

    [[noreturn]] void fail(const char* reason) const;
    [[noreturn]] static void failAt(std::size_t pos, const char* reason);

    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void advance() { ++pos_; }

    // Returns the number of bytes skipped.
    std::size_t skipSpace() {
        // Every space character sorts below the printable ones: compact text costs one comparison.
        if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ') return 0;
        const std::size_t start = pos_;
        std::size_t pos = start;
        while (pos < text_.size() &&
               (text_[pos] == ' ' || text_[pos] == '\n' || text_[pos] == '\r' || text_[pos] == '\t')) {
            ++pos;
        }
        pos_ = pos;
        return pos - start;
    }

    void expect(char c) {
        if (peek() != c) fail("unexpected character");
        ++pos_;
    }
    void expectWord(std::string_view word);
    // Moves over `"word"` when it stands at the cursor; `word` holds nothing that needs an escape.
    bool skipQuoted(std::string_view word) {
        const std::size_t end = pos_ + word.size() + 1;
        if (end >= text_.size() || text_[pos_] != '"' || text_[end] != '"') return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (text_[pos_ + 1 + i] != word[i]) return false;
        }
        pos_ = end + 1;
        return true;
    }

    // A string at the cursor; `decoded` is overwritten when the string holds escapes.
    JsonString readString(std::string& decoded);
    // The JSON number grammar; integers must fit int64, reals must be finite.
    JsonNumber readNumber();

private:
    struct Mantissa;

    void scanPlain();
    void readEscape(std::string& out);
    char32_t readHex4();
    char32_t readCodePoint();
    bool isDigit() const { return !atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    std::size_t requireDigits(std::size_t pos, Mantissa& mantissa) const;
    int readExponent();
    void convertInteger(JsonNumber& number, const Mantissa& mantissa) const;
    void convertReal(JsonNumber& number) const;

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The keys of one object seen so far. Small objects are searched; large ones keep a set, so many
// keys never cost quadratic time.
class UniqueKeys {
public:
    // False when the key was seen before.
    bool insert(std::string_view key);

private:
    static constexpr std::size_t kSearchLimit = 32;
    std::vector<std::string_view> few_;
    std::unordered_set<std::string_view> many_;
};

}  // namespace kavro
