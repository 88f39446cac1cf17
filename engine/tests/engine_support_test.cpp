/*
 * Checks three helpers by calling them directly rather than through the library's exports: the
 * UTF-8 check, the formatting of one transcript line and the lookup of language codes. The UTF-8
 * cases come from a table, each with the verdict it must get; the other two are tested with plain
 * calls.
 */
#include <gtest/gtest.h>

#include "engine/recogniser_languages.h"
#include "engine/transcript_line.h"
#include "engine/utf8_validation.h"

namespace kavro::engine {
namespace {

struct Utf8Case {
    const char* name;
    const char* text;
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }

class Utf8Validation : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validation, AcceptsWellFormedTextOnly) {
    EXPECT_EQ(isValidUtf8(GetParam().text), GetParam().valid);
}

// The rejected sequences include an overlong slash (C0 AF), the surrogate U+D800 (ED A0 80) and
// U+110000 (F4 90 80 80), one past the highest code point accepted above.
INSTANTIATE_TEST_SUITE_P(
    Engine, Utf8Validation,
    ::testing::Values(
        Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "/tmp/export.mp4", true},
        Utf8Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", true}, Utf8Case{"ThreeBytes", "\xE2\x80\x94", true},
        Utf8Case{"FourBytes", "\xF0\x9F\x8E\xAC", true},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true}, Utf8Case{"StrayContinuation", "a\x80", false},
        Utf8Case{"BadSecondByte", "\xC3\x28", false}, Utf8Case{"OverlongTwoBytes", "\xC0\xAF", false},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
        Utf8Case{"OverlongFourBytes", "\xF0\x80\x80\xAF", false},
        Utf8Case{"Surrogate", "\xED\xA0\x80", false}, Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false},
        Utf8Case{"FiveByteLead", "\xF8\x88\x80\x80\x80", false},
        Utf8Case{"TruncatedAtEnd", "abc\xE2\x82", false}, Utf8Case{"Latin1", "caf\xE9", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranscriptLine, HasTabSeparatedFieldsAndEndsInCrLf) {
    EXPECT_EQ(transcriptLine(0, 1500, " Bonjour"), "0\t1500\t Bonjour\r\n");
    // A tab, line feed or carriage return inside the text becomes one space each, so a line keeps
    // exactly two tabs and one line ending. Other spaces stay, as the leading one above shows.
    EXPECT_EQ(transcriptLine(30000, 31250, "é\tà\nb\rc"), "30000\t31250\té à b c\r\n");
}

TEST(TranscriptLine, KeepsNoSegmentWithoutDurationOrText) {
    EXPECT_EQ(transcriptLine(1000, 1000, "x"), std::nullopt);
    EXPECT_EQ(transcriptLine(1000, 900, "x"), std::nullopt);
    EXPECT_EQ(transcriptLine(0, 10, ""), std::nullopt);
}

TEST(RecogniserLanguages, KnowsTheModelsCodesOnly) {
    EXPECT_TRUE(isKnownLanguageCode("fr"));
    EXPECT_TRUE(isKnownLanguageCode("en"));
    EXPECT_TRUE(isKnownLanguageCode("yue"));
    EXPECT_FALSE(isKnownLanguageCode(""));
    // Codes are matched with their case: "fr" is known, "FR" is not.
    EXPECT_FALSE(isKnownLanguageCode("FR"));
    EXPECT_FALSE(isKnownLanguageCode("xx"));
}

}  // namespace
}  // namespace kavro::engine
