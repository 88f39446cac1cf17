/*
 * Runs parseEngineTranscript on literal transcripts and compares the resulting cues or the error
 * message. Single tests cover wrapping, time sharing, rounding and the limits on length and time.
 * Two parameterised suites separate the lines that are merely skipped from those that refuse the
 * whole transcript.
 */
#include "speech/subtitles/engine_transcript.h"

#include <gtest/gtest.h>

#include "document/format_error.h"
#include "speech/subtitles/tests/cue_printers.h"

namespace kavro {
namespace {

QString repeated(char c, int n) { return QString(n, QLatin1Char(c)); }

std::vector<SubtitleCue> parse(const QString& text) { return parseEngineTranscript(text); }

TEST(EngineTranscript, ReadsCrLfLinesAndTrimsTheRecognisersSpace) {
    // The carriage return goes when the third field is trimmed, together with the leading space.
    const auto cues = parse(QStringLiteral("0\t1200\t Bonjour à tous\r\n1500\t2600\t Ça va ?\r\n"));
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0], (SubtitleCue{0, 1200, QStringLiteral("Bonjour à tous")}));
    EXPECT_EQ(cues[1], (SubtitleCue{1500, 2600, QStringLiteral("Ça va ?")}));
}

TEST(EngineTranscript, SharesTheSegmentAmongWrappedLinesByLength) {
    const QString a = repeated('a', 50), b = repeated('b', 50);
    // Joined, the words take 50 + 1 + 50 = 101 characters and so wrap. Each line then holds half
    // of the 100 counted characters and gets 2000 of the 4000 ms.
    const auto cues = parse(QStringLiteral("1000\t5000\t%1 %2\r\n").arg(a, b));
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0], (SubtitleCue{1000, 3000, a}));
    EXPECT_EQ(cues[1], (SubtitleCue{3000, 5000, b}));
}

TEST(EngineTranscript, RoundsSharesHalfAwayFromZero) {
    // Lines of 84 and 1 characters over 3400 ms: 3360 and 40.
    const QString words = repeated('x', 41) + u' ' + repeated('y', 42) + u' ' + u'z';
    // 41 + 1 + 42 fills the first line to exactly 84, so "z" has to wrap. Its 40 ms stay above the
    // minimum of 34.
    const auto cues = parse(QStringLiteral("0\t3400\t%1").arg(words));
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].text.size(), 84);
    EXPECT_EQ(cues[0].endMs, 3360);
    EXPECT_EQ(cues[1], (SubtitleCue{3360, 3400, u"z"_qs}));
}

TEST(EngineTranscript, ExactHalvesRoundAwayFromZero) {
    // Lines of 84 and 84 characters over 69 ms would be 34.5 each: too short; over 101 ms: 51 + 50.
    const QString line = repeated('w', 84);
    const auto cues = parse(QStringLiteral("0\t101\t%1 %1").arg(line));
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].endMs, 51);  // 50.5 rounds up
    EXPECT_EQ(cues[1].startMs, 51);
    EXPECT_EQ(cues[1].endMs, 101);
}

TEST(EngineTranscript, AWordLongerThanALineStandsAlone) {
    const QString longWord = repeated('L', 90);
    // Of 96 counted characters "un" has 2, and 9000 × 2 / 96 = 187.5 rounds to 188 ms. The last
    // cut is at 8625, leaving 375 ms for "deux", so no cue is too short.
    const auto cues = parse(QStringLiteral("0\t9000\tun %1 deux").arg(longWord));
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_EQ(cues[0].text, u"un"_qs);
    EXPECT_EQ(cues[1].text, longWord);
    EXPECT_EQ(cues[2].text, u"deux"_qs);
    EXPECT_EQ(cues[2].endMs, 9000);
}

TEST(EngineTranscript, CollapsesRunsOfWhiteSpaceInsideASegment) {
    // The no-break space counts as white space only because wrapWords uses Unicode properties;
    // otherwise it would stand as a word of its own.
    const auto cues = parse(QStringLiteral("0\t1000\t  un  \u00a0 deux  \n"));
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].text, u"un deux"_qs);
}

struct SkippedCase {
    const char* name;
    const char* transcript;
};

// Found through the struct's namespace, so a failure shows the case name rather than the raw bytes
// of the struct.
void PrintTo(const SkippedCase& c, std::ostream* out) { *out << c.name; }

class EngineTranscriptSkips : public testing::TestWithParam<SkippedCase> {};

TEST_P(EngineTranscriptSkips, GivesNoCue) {
    EXPECT_TRUE(parse(QString::fromUtf8(GetParam().transcript)).empty());
}

// "-5" is a readable number because signs are allowed for engine times, so that line is skipped
// rather than refused. The lone byte order mark is stripped and leaves an empty line.
INSTANTIATE_TEST_SUITE_P(Lines, EngineTranscriptSkips,
                         testing::Values(SkippedCase{"empty", ""}, SkippedCase{"blank_lines", "\r\n  \r\n\n"},
                                         SkippedCase{"start_equals_end", "1000\t1000\tmot\r\n"},
                                         SkippedCase{"backwards", "2000\t1000\tmot\r\n"},
                                         SkippedCase{"negative_start", "-5\t1000\tmot\r\n"},
                                         SkippedCase{"blank_text", "0\t1000\t   \r\n"},
                                         SkippedCase{"byte_order_mark", "\xEF\xBB\xBF"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* transcript;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class EngineTranscriptRefusals : public testing::TestWithParam<RefusedCase> {};

TEST_P(EngineTranscriptRefusals, RefusesTheWholeTranscript) {
    try {
        parse(QString::fromUtf8(GetParam().transcript));
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

constexpr char kInvalid[] = "Transcription invalide.";
constexpr char kBadSegment[] = "Segment trop court ou trop long.";

// In "four_fields" the first line is valid, which shows that a later bad line discards earlier
// cues. "letters_in_time" has a capital O among the digits, and the two overflowing values lie one
// step outside the 64-bit range at either end.
INSTANTIATE_TEST_SUITE_P(
    Lines, EngineTranscriptRefusals,
    testing::Values(RefusedCase{"four_fields", "0\t1000\tun\r\n0\t1000\tdeux\ttrois\r\n", kInvalid},
                    RefusedCase{"two_fields", "0\t1000\r\n", kInvalid},
                    RefusedCase{"trailing_tab", "0\t1000\tmot\t\r\n", kInvalid},
                    RefusedCase{"letters_in_time", "0\t1O00\tmot\r\n", kInvalid},
                    RefusedCase{"empty_time", "\t1000\tmot\r\n", kInvalid},
                    RefusedCase{"fraction", "0\t1000.5\tmot\r\n", kInvalid},
                    RefusedCase{"overflowing_end", "0\t9223372036854775808\tmot\r\n", kInvalid},
                    RefusedCase{"overflowing_start", "-9223372036854775809\t10\tmot\r\n", kInvalid},
                    RefusedCase{"too_short", "0\t30\tmot\r\n", kBadSegment}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineTranscript, AWrappedLineWhoseShareIsTooShortRefusesTheTranscript) {
    // The cut is at 1000 × 84 / 85, rounded to 988, which leaves "z" only 12 ms.
    EXPECT_THROW(parse(QStringLiteral("0\t1000\t") + repeated('x', 84) + QStringLiteral(" z")), FormatError);
}

TEST(EngineTranscript, AWordOfMoreThanFiveHundredCharactersIsRefused) {
    // Wrapping never splits a word, so all 501 characters reach the cue length check. The long
    // duration rules out the minimum time as the cause.
    EXPECT_THROW(parse(QStringLiteral("0\t100000\t") + repeated('m', 501)), FormatError);
    EXPECT_EQ(parse(QStringLiteral("0\t100000\t") + repeated('m', 500)).size(), 1u);
}

TEST(EngineTranscript, HandlesTimesAtTheEdgeOf64Bits) {
    // The text fits on one line, so shareOf returns the segment's end directly and no rounding
    // touches the largest value.
    const auto cues = parse(QStringLiteral("0\t9223372036854775807\tun deux"));
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].endMs, INT64_MAX);
}

TEST(EngineTranscript, CuesToJsonKeepTheKeyOrder) {
    // By default dump() writes non-ASCII text as UTF-8, so "é" appears unescaped.
    EXPECT_EQ(cueToJson({10, 50, u"é"_qs}).dump(), R"({"startMs":10,"endMs":50,"text":"é"})");
}

}  // namespace
}  // namespace kavro
