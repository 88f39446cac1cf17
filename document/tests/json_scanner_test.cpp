/*
 * Compares JsonScanner::readNumber with std::from_chars on chosen edge values and on 100000
 * generated numbers, requiring the same acceptance and the same bits. Each accepted number also
 * has its writtenRealLength compared with what writeJsonReal returns. Spellings that JSON forbids
 * are tested apart, because from_chars accepts some of them, such as "01" or ".5", and cannot be
 * the reference there.
 */
#include "document/json_scanner.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "document/json_decode.h"
#include "document/json_real_length.h"
#include "document/json_sinks.h"

namespace kavro {
namespace {

// Turns a refusal into an empty optional so that acceptance can be compared like a value. Pass
// text meant as one whole number: nothing here looks at where the scanner stopped.
std::optional<JsonNumber> scanned(const std::string& text) {
    try {
        JsonScanner scanner(text);
        return scanner.readNumber();
    } catch (const JsonDecodeError&) {
        return std::nullopt;
    }
}

// The general conversions are the reference: the same value to the bit, the same refusals, and the
// length the writer gives.
void expectSameAsGeneralConversion(const std::string& text) {
    SCOPED_TRACE(text);
    const auto number = scanned(text);
    const char* first = text.data();
    const char* last = first + text.size();
    // Without a point or exponent the text counts as an integer whatever its size, so
    // 9223372036854775808 must be refused, not turned into a real.
    if (text.find_first_of(".eE") == std::string::npos) {
        std::int64_t integer = 0;
        const auto [end, ec] = std::from_chars(first, last, integer);
        // from_chars may succeed on a prefix, hence the check that it consumed the whole text. A
        // failed ASSERT returns from this helper, so number is read further down only when both
        // sides agree.
        ASSERT_EQ(number.has_value(), ec == std::errc() && end == last);
        // Both sides refused, so there is no value or length left to compare.
        if (!number) return;
        ASSERT_TRUE(number->integral);
        EXPECT_EQ(number->integer, integer);
    } else {
        double real = 0.0;
        const auto [end, ec] = std::from_chars(first, last, real);
        ASSERT_EQ(number.has_value(), ec == std::errc() && end == last);
        if (!number) return;
        ASSERT_FALSE(number->integral);
        // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&number->real, &real, sizeof real), 0) << number->real << " " << real;
    }
    char buffer[kRealBufferSize];
    // Runs for integral numbers too, which go to the writer through asDouble.
    EXPECT_EQ(writtenRealLength(*number), writeJsonReal(number->asDouble(), buffer));
}

TEST(JsonScannerNumbers, EdgeValuesMatchTheGeneralConversion) {
    // Several entries sit on rounding or range edges. 9007199254740993 is 2^53 + 1, halfway
    // between two doubles; 1e22 is the largest power of ten a double holds exactly, and 1e23 is
    // the next one. 1.7976931348623157e308 is the largest finite double, so 1e309 overflows. The
    // exponents of eleven digits do not fit a 32-bit int.
    for (const char* text : {"0",
                             "-0",
                             "0.0",
                             "-0.0",
                             "0e5",
                             "1",
                             "-1",
                             "10",
                             "100.0",
                             "0.1",
                             "0.30000000000000004",
                             "1e22",
                             "1e23",
                             "1E+2",
                             "1e-5",
                             "123456789012345678",
                             "1234567890123456789",
                             "9223372036854775807",
                             "-9223372036854775808",
                             "9223372036854775808",
                             "99999999999999999999",
                             "9007199254740993.0",
                             "999999999999999.9",
                             "0.000000000000000000001",
                             "4.9e-324",
                             "2.2250738585072014e-308",
                             "1.7976931348623157e308",
                             "1e309",
                             "1e-400",
                             "123456789012345e-22",
                             "123456789012345e22",
                             "1e99999999999",
                             "-1e-99999999999",
                             "0.0001e4",
                             "100000000000000000000000.0"}) {
        expectSameAsGeneralConversion(text);
    }
}

// Digits, points and exponents of every length and place, a bounded number of them.
TEST(JsonScannerNumbers, RandomNumbersMatchTheGeneralConversion) {
    // The fixed seed, with a plain modulo instead of a library distribution, draws the same
    // numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(20261231);
    // Gives 0 to n - 1; n must be above zero.
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 100000; ++i) {
        std::string digits(static_cast<std::size_t>(1 + below(20)), '0');
        for (auto& digit : digits) digit = static_cast<char>('0' + below(10));
        // JSON forbids a leading zero before other digits but from_chars takes it, so the two
        // would rightly disagree. A lone "0" is kept.
        if (digits.size() > 1 && digits[0] == '0') digits[0] = '7';
        std::string text = below(2) != 0 ? "-" : "";
        // Between 1 and the digit count, so the integer part is never empty. At the full count no
        // point is added and the text stays an integer: "1234", not "1234.".
        const auto split = static_cast<std::size_t>(1 + below(static_cast<int>(digits.size())));
        switch (below(4)) {
            case 0:
                text += digits;
                break;
            case 1:
                text += digits.substr(0, split) + (split < digits.size() ? "." + digits.substr(split) : "");
                break;
            case 2:
                text += "0." + std::string(static_cast<std::size_t>(below(8)), '0') + digits;
                break;
            default:
                // The exponent runs from -350 to 349, past both ends of the double range. Digits
                // "12" with exponent -3 give "1.12e-3".
                text += digits.substr(0, 1) + "." + digits + "e" + std::to_string(below(700) - 350);
                break;
        }
        expectSameAsGeneralConversion(text);
        // Stops at the first mismatch instead of reporting up to 100000 of them.
        if (testing::Test::HasFailure()) return;
    }
}

TEST(JsonScannerNumbers, RefusesWhatTheGrammarRefuses) {
    for (const char* text : {"", "-", "01", "1.", ".5", "1e", "1e+", "+1", "-a", "0x10"}) {
        JsonScanner scanner(text);
        bool refused = false;
        try {
            const JsonNumber number = scanner.readNumber();
            // Stopping early counts as a refusal: "0x10" may yield 0 with the position at 1 of 4.
            // For the empty text both sides are 0, so only an exception will do.
            refused = scanner.position() != std::strlen(text);  // "01" stops after the 0
            (void)number;
        } catch (const JsonDecodeError&) {
            refused = true;
        }
        EXPECT_TRUE(refused) << text;
    }
}

}  // namespace
}  // namespace kavro
