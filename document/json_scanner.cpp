#include "document/json_scanner.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "document/json_decode.h"
#include "document/text_rules.h"

namespace kavro {
namespace {

void appendUtf8(std::string& out, char32_t cp) {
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

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactMantissaDigits = 15;  // below 2^53: a double holds the value exactly
constexpr int kMaxValueDigits = 19;       // below 2^64
constexpr int kExponentLimit = 100000;    // beyond any finite double; larger exponents saturate

// Divisors that take trailing zeros off a mantissa.
constexpr std::array<std::uint64_t, kMaxValueDigits> kPowersOfTen{
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
};

}  // namespace

void JsonScanner::fail(const char* reason) const { failAt(pos_, reason); }

void JsonScanner::failAt(std::size_t pos, const char* reason) {
    throw JsonDecodeError(std::string(reason) + " at byte " + std::to_string(pos));
}

void JsonScanner::expectWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) fail("unexpected word");
    pos_ += word.size();
}

JsonString JsonScanner::readString(std::string& decoded) {
    expect('"');
    const std::size_t start = pos_;
    scanPlain();
    if (atEnd()) fail("unterminated string");
    if (text_[pos_] == '"') return {text_.substr(start, pos_++ - start), false};
    decoded.assign(text_.substr(start, pos_ - start));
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
    return {decoded, true};
}

// Moves over characters that stand for themselves, checking UTF-8 on the way.
// The cursor is kept in a local while scanning: the compiler cannot keep the member in a register
// across reads of the text, which might alias it.
void JsonScanner::scanPlain() {
    const std::string_view text = text_;
    std::size_t pos = pos_;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        if (c < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, pos);
        if (length == 0) failAt(pos, "invalid UTF-8");
        pos += length;
    }
    pos_ = pos;
}

void JsonScanner::readEscape(std::string& out) {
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

char32_t JsonScanner::readHex4() {
    if (pos_ + 4 > text_.size()) fail("short unicode escape");
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
    if (ec != std::errc() || end != text_.data() + pos_ + 4) fail("bad unicode escape");
    pos_ += 4;
    return value;
}

// A \u escape, joined with its low surrogate; a lone surrogate is refused.
char32_t JsonScanner::readCodePoint() {
    const char32_t unit = readHex4();
    if (unit >= 0xDC00 && unit <= 0xDFFF) fail("lone low surrogate");
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    if (text_.substr(pos_, 2) != "\\u") fail("lone high surrogate");
    pos_ += 2;
    const char32_t low = readHex4();
    if (low < 0xDC00 || low > 0xDFFF) fail("lone high surrogate");
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

// Saturates far beyond any finite double, so the general conversion still sees the overflow.
int JsonScanner::readExponent() {
    const bool negative = peek() == '-';
    if (peek() == '+' || peek() == '-') ++pos_;
    if (!isDigit()) fail("malformed number");
    int exponent = 0;
    while (isDigit()) exponent = std::min(exponent * 10 + (text_[pos_++] - '0'), kExponentLimit);
    return negative ? -exponent : exponent;
}

// The digits of a mantissa as it is scanned: the value of the first 19 and how many there are.
struct JsonScanner::Mantissa {
    std::uint64_t value = 0;
    int digits = 0;
    int fractionDigits = 0;

    // With the power of ten of the exponent; more than 19 digits are only counted.
    DecimalDigits significant(int exponent) const {
        DecimalDigits digits;
        if (this->digits > kMaxValueDigits) {
            digits.count = kMaxValueDigits + 1;
            return digits;
        }
        if (value == 0) return digits;
        digits.value = value;
        int power = exponent - fractionDigits;
        while (digits.value % 10 == 0) digits.value /= 10, ++power;
        digits.count = 1;
        while (digits.count < kMaxValueDigits && digits.value >= kPowersOfTen[digits.count]) ++digits.count;
        digits.leadingPower = power + digits.count - 1;
        return digits;
    }
};

// A run of digits from `pos` into the mantissa; returns where it ends.
std::size_t JsonScanner::requireDigits(std::size_t pos, Mantissa& mantissa) const {
    const std::string_view text = text_;
    const std::size_t start = pos;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (mantissa.digits++ < kMaxValueDigits) {
            mantissa.value = mantissa.value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        }
    }
    if (pos == start) failAt(pos, "malformed number");
    return pos;
}

JsonNumber JsonScanner::readNumber() {
    const std::string_view text = text_;
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const std::size_t start = pos_;
    std::size_t pos = start;
    JsonNumber number;
    Mantissa mantissa;
    if (at(pos) == '-') ++pos;
    if (at(pos) == '0') {
        ++pos, ++mantissa.digits;
    } else {
        pos = requireDigits(pos, mantissa);
    }
    if (at(pos) == '.') {
        number.integral = false;
        const int whole = mantissa.digits;
        pos = requireDigits(pos + 1, mantissa);
        mantissa.fractionDigits = mantissa.digits - whole;
    }
    pos_ = pos;
    int exponent = 0;
    if (at(pos) == 'e' || at(pos) == 'E') {
        ++pos_, number.integral = false;
        exponent = readExponent();
    }
    number.text = text.substr(start, pos_ - start);
    number.digits = mantissa.significant(exponent);
    if (number.integral) {
        convertInteger(number, mantissa);
    } else {
        convertReal(number);
    }
    return number;
}

// Up to 18 digits always fit; longer integers go through the general conversion, which checks the range.
void JsonScanner::convertInteger(JsonNumber& number, const Mantissa& mantissa) const {
    if (mantissa.digits < kMaxValueDigits) {
        const auto value = static_cast<std::int64_t>(mantissa.value);
        number.integer = number.text.front() == '-' ? -value : value;
        return;
    }
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    const auto [end, ec] = std::from_chars(first, last, number.integer);
    if (ec != std::errc() || end != last) fail("integer out of range");
}

// Few digits and a small power of ten: one exact value and one correctly rounded operation. Anything
// else goes through the general conversion.
void JsonScanner::convertReal(JsonNumber& number) const {
    const DecimalDigits& digits = number.digits;
    const bool negative = number.text.front() == '-';
    if (digits.count == 0) {
        number.real = negative ? -0.0 : 0.0;
        return;
    }
    const int power = digits.leadingPower - (digits.count - 1);
    if (digits.count <= kExactMantissaDigits && power >= -22 && power <= 22) {
        const auto mantissa = static_cast<double>(digits.value);
        const double value =
            power >= 0 ? mantissa * kExactPowersOfTen[power] : mantissa / kExactPowersOfTen[-power];
        number.real = negative ? -value : value;
        return;
    }
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    const auto [end, ec] = std::from_chars(first, last, number.real);
    if (ec != std::errc() || end != last) fail("number out of range");
}

bool UniqueKeys::insert(std::string_view key) {
    if (few_.size() < kSearchLimit) {
        for (const auto& known : few_) {
            if (known == key) return false;
        }
        few_.push_back(key);
        if (few_.size() == kSearchLimit) many_.insert(few_.begin(), few_.end());
        return true;
    }
    return many_.insert(key).second;
}

}  // namespace kavro
