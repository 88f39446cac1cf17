/*
 * Runs the timeline readers over JSON text in two parameterized suites. The first encodes one
 * varied document, respells the text without changing its meaning, and expects the text reader to
 * give back an equal document, the byte size of the canonical text and the same text on
 * re-encoding. The second hands small texts to decodeTimelineJson and to decodeJson followed by
 * parseProjectTimeline, and compares both verdicts with the expected one. The respellings are
 * plain text substitutions, so they depend on the exact spelling the writer gives the values set
 * in variedDocument.
 */
#include "document/timeline_text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "document/tests/document_builders.h"
#include "document/timeline_json_reader.h"
#include "document/timeline_json_writer.h"

namespace kavro {
namespace {

// A document whose text holds escapes, long and short reals, negative numbers and every record.
TimelineDocument variedDocument() {
    // Clips 0, 1 and 3 are edited below, so simpleParts has to supply at least three clips before
    // the heavy one is appended.
    test::DocumentParts parts = test::simpleParts();
    parts.assets.push_back(test::asset("m0", 216'000'000));
    parts.clips.push_back(test::heavyClip(0));
    parts.clips.back().atMs = 20000;
    parts.clips.back().trackId = "v2";
    // Several spellings search for pieces of this text: the 0x1F control character, the four-byte
    // character and a/b. The four bytes F0 9F 8E AC are U+1F3AC, which JSON can also write as the
    // pair d83c dfac: 0xF3AC split into its upper bits 0x3C and its low ten bits 0x3AC.
    parts.clips[3].text = "ligne 1\nligne \"2\"\t\\ \x1f \xE2\x80\x94 \xF0\x9F\x8E\xAC a/b";
    parts.clips[0].rotation = -12.345678901234567;
    parts.clips[0].grade.exposure = -1e-7;
    // The sum is 0.30000000000000004 as a double, not 0.3, so a writer or reader that drops digits
    // breaks the equality check.
    parts.clips[1].scale = 0.1 + 0.2;
    return parts.build();
}

// Replaces the first `from` of the text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // A pattern that is not found fails the test but does not stop it. Without this check a change
    // in the writer's spelling would turn a case into a second run of the canonical text, and it
    // would still pass.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The members of every object in reverse order, except the channels of an animation, whose order
// is part of the document.
Json reversedKeys(const Json& value, bool keepOrder = false) {
    // Items stay in their order, since the order of an array is part of its value. The recursive
    // call leaves keepOrder at false, so objects inside an array are reversed.
    if (value.is_array()) {
        Json items = Json::array();
        for (const auto& item : value) items.push_back(reversedKeys(item));
        return items;
    }
    if (!value.is_object()) return value;
    std::vector<std::pair<std::string, Json>> members;
    for (const auto& [key, member] : value.items())
        members.emplace_back(key, reversedKeys(member, key == "animation"));
    // keepOrder covers this one object and not what lies below it: the channels under "animation"
    // keep their order while objects nested inside them are reversed again. The rebuilt object
    // shows the new order only because Json keeps members in the order of insertion.
    if (!keepOrder) std::reverse(members.begin(), members.end());
    Json object = Json::object();
    for (auto& [key, member] : members) object[key] = std::move(member);
    return object;
}

// One way to respell the canonical text. The name becomes part of the test name, so it must be
// unique in the table and hold only characters a test name accepts. A plain function pointer is
// enough because the lambdas capture nothing.
struct Spelling {
    const char* name;
    std::string (*spell)(const std::string& canonical);
};

// Other spellings of the same document: the reader takes each, and what it builds measures the
// length of the canonical text, not of the text it read.
const Spelling kSpellings[] = {
    {"canonical", [](const std::string& text) { return text; }},
    {"indented", [](const std::string& text) { return decodeJson(text).dump(3); }},
    {"reversed_keys", [](const std::string& text) { return reversedKeys(decodeJson(text)).dump(); }},
    {"escaped_key",
     [](const std::string& text) { return replaced(text, R"("label":)", R"("\u006cabel":)"); }},
    {"needless_escapes",
     [](const std::string& text) {
         return replaced(replaced(text, R"("clip c1")", R"("\u0063lip\u0020c1")"), "a/b", R"(a\/b)");
     }},
    {"upper_case_escape", [](const std::string& text) { return replaced(text, R"(\u001f)", R"(\u001F)"); }},
    {"negative_zero",
     [](const std::string& text) { return replaced(text, R"("fadeInMs":0)", R"("fadeInMs":-0)"); }},
    {"integer_real",
     [](const std::string& text) { return replaced(text, R"("volume":1.0)", R"("volume":1)"); }},
    {"long_real",
     [](const std::string& text) {
         // The trailing zeros leave the value at exactly 0.5 but lengthen the text, so a size
         // taken from the bytes read would differ from the canonical one.
         return replaced(text, R"("x":0.5,)", R"("x":0.50000000000000000000000,)");
     }},
    {"exponent_real", [](const std::string& text) { return replaced(text, R"("y":0.5,)", R"("y":5E-1,)"); }},
    {"leading_zeros_real",
     [](const std::string& text) { return replaced(text, R"("opacity":1.0)", R"("opacity":0.0001e4)"); }},
    {"surrogate_pair",
     [](const std::string& text) { return replaced(text, "\xF0\x9F\x8E\xAC", R"(\ud83c\udfac)"); }},
};

class TextSpelling : public testing::TestWithParam<Spelling> {};

// The canonical text is both the source of the respelling and the yardstick for the result.
TEST_P(TextSpelling, ReadsTheSameDocumentMeasuredAsWritten) {
    const TimelineDocument document = variedDocument();
    const std::string canonical = encodeTimelineJson(document);
    const std::string text = GetParam().spell(canonical);
    const TimelineDocument read = readTimelineText(text);
    EXPECT_EQ(read, document);
    // Equality of documents compares the four lists and leaves the measured size out, so the size
    // needs a check of its own.
    EXPECT_EQ(read.encodedSize(), static_cast<std::int64_t>(canonical.size()));
    EXPECT_EQ(encodeTimelineJson(read), canonical);
}

// The generator turns each name into the test's suffix, so a failure names the spelling instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Reader, TextSpelling, testing::ValuesIn(kSpellings),
                         [](const auto& info) { return std::string(info.param.name); });

// Cases the one-pass reader settles differently from the structure check (keys gathered before the
// version is known, unknown keys met before anything else); both readers must agree on each.
struct Variant {
    // One text and the verdict expected from both readers.
    const char* name;
    std::string text;
    bool accepted;
};

// The text has a single closing brace, its last character. Replacing the first "}" with a further
// member and a brace therefore appends a key to the clip.
const std::string kVersion1Clip = R"({"id":"c","assetId":"m","label":"C","startMs":0,"endMs":10})";
const std::string kTrack =
    R"({"id":"v1","label":"V1","kind":"video","muted":false,"hidden":false,"locked":false})";

class ReaderAgreement : public testing::TestWithParam<Variant> {};

TEST_P(ReaderAgreement, AcceptsWhatTheValueReaderAccepts) {
    const auto& variant = GetParam();
    // Acceptance is the starting assumption, and only an exception overturns it.
    bool fromText = true;
    bool fromValue = true;
    try {
        (void)decodeTimelineJson(variant.text);
    } catch (const FormatError&) {
        // Only FormatError counts as a refusal here. Any other exception leaves the test body and
        // fails the test, so the text reader is also held to its error type.
        fromText = false;
    }
    try {
        (void)parseProjectTimeline(decodeJson(variant.text));
    } catch (const std::exception&) {
        // This path catches more broadly, so a refusal from either of its two steps counts
        // whatever standard exception carries it.
        fromValue = false;
    }
    // Each reader is compared with the table rather than with the other, so two readers that err
    // in the same way still fail.
    EXPECT_EQ(fromText, variant.accepted);
    EXPECT_EQ(fromValue, variant.accepted);
}

// Only version_last is to be accepted: its clip arrives before the version that decides which keys
// a clip must have. The other texts each break a rule, which guards against a reader that settles
// the clips early and forgets to check them against the version.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderAgreement,
    testing::Values(
        Variant{"version_last", R"({"clips":[)" + kVersion1Clip + R"(],"version":1})", true},
        Variant{"version_missing", R"({"clips":[)" + kVersion1Clip + "]}", false},
        Variant{"version_1_with_tracks", R"({"version":1,"clips":[],"tracks":[)" + kTrack + "]}", false},
        Variant{"version_1_clip_with_a_version_2_key",
                R"({"version":1,"clips":[)" + replaced(kVersion1Clip, "}", R"(,"kind":"video"})") + "]}",
                false},
        Variant{"version_1_clip_missing_a_key",
                R"({"version":1,"clips":[)" + replaced(kVersion1Clip, R"(,"endMs":10)", "") + "]}", false},
        Variant{"clips_of_different_keys",
                R"({"version":1,"clips":[)" + kVersion1Clip + "," +
                    replaced(kVersion1Clip, "}", R"(,"kind":"video"})") + "]}",
                false},
        Variant{"empty_clip_object", R"({"version":1,"clips":[{}]})", false},
        Variant{"unknown_key_in_clip",
                R"({"version":1,"clips":[)" + replaced(kVersion1Clip, "}", R"(,"colour":"red"})") + "]}",
                false},
        Variant{"duplicate_key_in_clip",
                R"({"version":1,"clips":[)" + replaced(kVersion1Clip, "}", R"(,"label":"D"})") + "]}", false},
        Variant{"version_4", R"({"version":4,"clips":[]})", false},
        Variant{"version_as_real", R"({"version":1.0,"clips":[]})", false},
        Variant{"null_list", R"({"version":1,"clips":null})", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavro
