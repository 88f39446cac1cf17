/*
 * Checks the reading and writing of SRT text in both directions: timestamps, whole cue lists,
 * refusals and the round trip. Inputs that vary only in their data sit in parameter tables, and
 * the name of a row becomes the name of its test. Refusals are compared by exact message, because
 * that text tells the three kinds of failure apart. Times are in milliseconds throughout.
 */
#include "speech/subtitles/srt_text.h"

#include <gtest/gtest.h>

#include "document/format_error.h"
#include "speech/subtitles/tests/cue_printers.h"

namespace kavro {
namespace {

// Turns the outcome of a parse into one string, so that a test can compare a refusal and an
// acceptance in the same way. Only FormatError is caught: another exception escapes and fails the
// test.
std::string refusalOf(const QString& srt) {
    try {
        parseSrtCues(srt);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(SrtTimestamp, ReadsCommaOrPointBeforeTheMilliseconds) {
    EXPECT_EQ(parseSrtTimestamp(u"00:00:02,500"), 2500);
    EXPECT_EQ(parseSrtTimestamp(u"00:00:02.500"), 2500);
    // 1 h is 3,600,000 ms, 2 min 120,000 and 3 s 3,000; with the last 4 that makes 3,723,004.
    EXPECT_EQ(parseSrtTimestamp(u"01:02:03,004"), 3'723'004);
    // Hours are not held to two digits or to one day: 100 × 3,600,000.
    EXPECT_EQ(parseSrtTimestamp(u"100:00:00,000"), 360'000'000);
    EXPECT_EQ(parseSrtTimestamp(u" 00:00:01,000 "), 1000);
}

class SrtTimestampRefusals : public testing::TestWithParam<const char*> {};

TEST_P(SrtTimestampRefusals, AreInvalidTimestamps) {
    EXPECT_THROW(parseSrtTimestamp(QString::fromUtf8(GetParam())), FormatError);
}

// A field at 60, a wrong number of fields or digits, a letter, a sign and an empty field are each
// refused. The last two rows guard the arithmetic: 2,562,047,788,015,216 hours times 3,600,000
// passes the 64-bit signed maximum by less than two seconds, and the twenty nines do not fit in 64
// bits even before the multiplication.
INSTANTIATE_TEST_SUITE_P(Shapes, SrtTimestampRefusals,
                         testing::Values("00:60:00,000", "00:00:60,000", "00:00:00,1000", "00:00:01",
                                         "00:00:00:01,000", "00:0a:01,000", "-1:00:00,000", "00:-5:00,000",
                                         "00::01,000", "", "2562047788015216:00:00,000",
                                         "99999999999999999999:00:00,000"));

// Padding sets a minimum width only, so 100 hours keep their three digits.
TEST(SrtTimestamp, FormatsPaddedFields) {
    EXPECT_EQ(formatSrtTimestamp(0), u"00:00:00,000"_qs);
    EXPECT_EQ(formatSrtTimestamp(3'723'004), u"01:02:03,004"_qs);
    EXPECT_EQ(formatSrtTimestamp(360'000'000), u"100:00:00,000"_qs);
}

TEST(SrtCues, ReadsABlockAndIgnoresItsNumber) {
    const auto cues = parseSrtCues(u"1\n00:00:01,000 --> 00:00:02,500\nBonjour\n");
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0], (SubtitleCue{1000, 2500, u"Bonjour"_qs}));
}

// One accepted text and the cues it must give. GoogleTest takes `name` as the test's suffix, so it
// must be unique in the table and hold only letters, digits and underscores.
struct SrtCase {
    const char* name;
    const char* srt;
    std::vector<SubtitleCue> cues;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its contents.
void PrintTo(const SrtCase& c, std::ostream* out) { *out << c.name; }

class SrtReading : public testing::TestWithParam<SrtCase> {};

TEST_P(SrtReading, GivesTheCues) {
    EXPECT_EQ(parseSrtCues(QString::fromUtf8(GetParam().srt)), GetParam().cues);
}

// The number line may be wrong or absent, and lines of spaces or tabs separate blocks like empty
// ones. Text is trimmed at its outer ends but keeps its inner line break. Cues may overlap or
// share a start as long as no start goes back. The byte order mark is a literal of its own because
// a hex escape would otherwise swallow the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Texts, SrtReading,
    testing::Values(
        SrtCase{
            "crlf",
            "1\r\n00:00:01,000 --> 00:00:02,000\r\nun\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\ndeux\r\n",
            {{1000, 2000, u"un"_qs}, {3000, 4000, u"deux"_qs}}},
        SrtCase{"byte_order_mark",
                "\xEF\xBB\xBF"
                "00:00:01,000 --> 00:00:02,000\nun",
                {{1000, 2000, u"un"_qs}}},
        SrtCase{"two_text_lines",
                "1\n00:00:01,000 --> 00:00:02,000\n  ligne un\nligne deux  \n",
                {{1000, 2000, u"ligne un\nligne deux"_qs}}},
        SrtCase{"bad_numbering",
                "7\n00:00:01,000 --> 00:00:02,000\nun\n\nabc\n00:00:03,000 --> 00:00:04,000\ndeux",
                {{1000, 2000, u"un"_qs}, {3000, 4000, u"deux"_qs}}},
        SrtCase{"no_number", "00:00:01,000 --> 00:00:02,000\nun", {{1000, 2000, u"un"_qs}}},
        SrtCase{
            "several_blank_lines",
            "\n\n1\n00:00:01,000 --> 00:00:02,000\nun\n \n\t\n\n2\n00:00:03,000 --> 00:00:04,000\ndeux\n\n",
            {{1000, 2000, u"un"_qs}, {3000, 4000, u"deux"_qs}}},
        SrtCase{"overlap_in_start_order",
                "00:00:01,000 --> 00:00:05,000\nun\n\n00:00:02,000 --> 00:00:03,000\ndeux",
                {{1000, 5000, u"un"_qs}, {2000, 3000, u"deux"_qs}}},
        SrtCase{"same_start",
                "00:00:01,000 --> 00:00:02,000\nun\n\n00:00:01,000 --> 00:00:03,000\ndeux",
                {{1000, 2000, u"un"_qs}, {1000, 3000, u"deux"_qs}}},
        SrtCase{"shortest", "00:00:01,000 --> 00:00:01,034\nun", {{1000, 1034, u"un"_qs}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused text with the whole message expected, not just a part of it.
struct SrtRefusal {
    const char* name;
    const char* srt;
    const char* message;
};

void PrintTo(const SrtRefusal& c, std::ostream* out) { *out << c.name; }

class SrtRefusals : public testing::TestWithParam<SrtRefusal> {};

TEST_P(SrtRefusals, RefuseWithTheirMessage) {
    EXPECT_EQ(refusalOf(QString::fromUtf8(GetParam().srt)), GetParam().message);
}

// These must match the parser's messages character for character, accents and final point
// included.
constexpr char kIncomplete[] = "Sous-titre incomplet.";
constexpr char kTimestamp[] = "Horodatage invalide.";
constexpr char kInvalid[] = "Sous-titres invalides ou superposés.";

// The message depends on how far the reading gets: no recognised timing line or no text is
// incomplete, a timing line with an unreadable time is a timestamp error, and readable times that
// break the rules are invalid. The shortest duration is pinned from both sides: 1,033 − 1,000 = 33
// ms is refused here, while 34 ms is accepted in the table above.
INSTANTIATE_TEST_SUITE_P(
    Texts, SrtRefusals,
    testing::Values(SrtRefusal{"empty", "", kIncomplete}, SrtRefusal{"blank", " \r\n\t\n", kIncomplete},
                    SrtRefusal{"no_timestamp_line", "1\nBonjour", kIncomplete},
                    SrtRefusal{"no_text_line", "1\n00:00:01,000 --> 00:00:02,000", kIncomplete},
                    SrtRefusal{"blank_text_line",
                               "1\n00:00:01,000 --> 00:00:02,000\n   \n\n2\n00:00:03,000 --> 00:00:04,000\nx",
                               kIncomplete},
                    SrtRefusal{"arrow_without_spaces", "00:00:01,000-->00:00:02,000\nun", kIncomplete},
                    SrtRefusal{"sixty_minutes", "00:60:00,000 --> 01:00:01,000\nun", kTimestamp},
                    SrtRefusal{"overflowing_hours",
                               "9999999999999999:00:00,000 --> 9999999999999999:00:01,000\nun", kTimestamp},
                    SrtRefusal{"position_after_end", "00:00:01,000 --> 00:00:02,000 X1:10\nun", kTimestamp},
                    SrtRefusal{"too_short", "00:00:01,000 --> 00:00:01,033\nun", kInvalid},
                    SrtRefusal{"backwards", "00:00:02,000 --> 00:00:01,000\nun", kInvalid},
                    SrtRefusal{"start_before_previous",
                               "00:00:03,000 --> 00:00:04,000\nun\n\n00:00:02,000 --> 00:00:05,000\ndeux",
                               kInvalid}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit counts UTF-16 units, as QString does, not bytes: 500 é pass although they take 1,000
// bytes in UTF-8.
TEST(SrtCues, TextsOfUpToFiveHundredUnitsAreAccepted) {
    const QString prefix = QStringLiteral("00:00:01,000 --> 00:00:02,000\n");
    EXPECT_EQ(parseSrtCues(prefix + QString(500, u'é')).at(0).text.size(), 500);
    EXPECT_EQ(refusalOf(prefix + QString(501, u'é')), kInvalid);
    // A character outside the basic plane counts twice.
    EXPECT_EQ(refusalOf(prefix + QString(498, u'a') + QString::fromUcs4(U"\U0001F600")), "accepted");
    EXPECT_EQ(refusalOf(prefix + QString(499, u'a') + QString::fromUcs4(U"\U0001F600")), kInvalid);
}

// Numbers start at 1, a blank line stands between blocks but not after the last, and no cues give
// an empty text.
TEST(SrtText, WritesNumberedBlocksWithLfOnly) {
    const std::vector<SubtitleCue> cues{{1000, 2500, u"Bonjour"_qs}, {3000, 3723004, u"deux\nlignes"_qs}};
    EXPECT_EQ(formatSrtText(cues),
              u"1\n00:00:01,000 --> 00:00:02,500\nBonjour\n\n"
              "2\n00:00:03,000 --> 01:02:03,004\ndeux\nlignes\n"_qs);
    EXPECT_EQ(formatSrtText({}), QString());
}

// The cues sit on the limits the reader enforces: a 34 ms duration, two equal starts, hours of
// three digits (400,000,000 ms is 111:06:40,000) and 500 units of text. Their texts have no outer
// spaces, which reading would trim away.
TEST(SrtText, WritingThenReadingGivesTheSameCues) {
    const std::vector<SubtitleCue> cues{{0, 34, u"a"_qs},
                                        {1000, 2500, u"Ça commence — « bien »"_qs},
                                        {1000, 360'000'000, u"deux\nlignes"_qs},
                                        {400'000'000, 400'000'999, QString(500, u'z')}};
    EXPECT_EQ(parseSrtCues(formatSrtText(cues)), cues);
}

}  // namespace
}  // namespace kavro
