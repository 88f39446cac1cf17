/*
 * Feeds malformed, oversized and out-of-range JSON to decodeJson and, for the hostile table and
 * the near-overflow clip, to decodeTimelineJson. The decoder reports a refusal with
 * JsonDecodeError, while the timeline reader turns the hostile texts into a FormatError with one
 * fixed message. Accepted values just inside the limits are pinned too, so moving a limit in
 * either direction shows up here.
 */
#include "document/json_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "document/format_error.h"
#include "document/timeline_json_reader.h"

namespace kavro {
namespace {

// Valid JSON whose only feature is its depth: nested(2) gives "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Hostile {
    // Becomes the suffix of the generated gtest name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::string text;
};

class HostileJson : public testing::TestWithParam<Hostile> {};

TEST_P(HostileJson, IsRefusedByTheDecoderAndTheTimelineReader) {
    EXPECT_THROW(decodeJson(GetParam().text), JsonDecodeError);
    try {
        decodeTimelineJson(GetParam().text);
        // Reached only if nothing was thrown; without it an accepted text would pass unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Version ou contenu de projet non pris en charge.");
    }
}

// The boundary cases sit one step outside the range: depth 65 against the 64 accepted below, and
// 9223372036854775808 is INT64_MAX + 1, which would still fit an unsigned 64-bit integer and must
// be refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Decode, HostileJson,
    testing::Values(Hostile{"empty", ""}, Hostile{"truncated", R"({"version":3,"clips":[)"},
                    Hostile{"trailing_garbage", R"({"version":1,"clips":[]} x)"},
                    Hostile{"two_documents", R"({"version":1,"clips":[]}{})"},
                    Hostile{"duplicate_key", R"({"version":1,"clips":[],"version":1})"},
                    Hostile{"duplicate_nested_key", R"({"a":{"b":1,"b":2}})"},
                    Hostile{"real_overflow", R"({"version":1e400,"clips":[]})"},
                    Hostile{"negative_real_overflow", R"({"x":-1e400})"},
                    Hostile{"integer_past_uint64", R"({"version":99999999999999999999,"clips":[]})"},
                    Hostile{"integer_past_int64", R"({"version":9223372036854775808,"clips":[]})"},
                    Hostile{"integer_below_int64", R"({"x":-9223372036854775809})"},
                    Hostile{"lone_high_surrogate", R"({"id":"\ud800"})"},
                    Hostile{"lone_low_surrogate", R"({"id":"\udc00x"})"},
                    Hostile{"invalid_utf8", "{\"id\":\"\xC3\x28\"}"},
                    Hostile{"overlong_utf8", "{\"id\":\"\xC0\xAF\"}"}, Hostile{"nan_literal", R"({"x":NaN})"},
                    Hostile{"infinity_literal", R"({"x":Infinity})"},
                    Hostile{"single_quotes", R"({'version':1})"}, Hostile{"comment", "{/*x*/}"},
                    Hostile{"control_character_in_string", "{\"a\":\"\x01\"}"},
                    Hostile{"deep_nesting", nested(65)}, Hostile{"very_deep_nesting", nested(100000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeJson, AcceptsWhatIsWithinTheLimits) {
    EXPECT_NO_THROW(decodeJson(nested(64)));
    // The escaped pair d83c, dfac combines to U+1F3AC, four bytes in UTF-8. Key b is written
    // before a, so a container that sorts its keys would fail the order check.
    const Json value = decodeJson(R"({"b":9223372036854775807,"a":-9223372036854775808,"s":"\ud83c\udfac"})");
    EXPECT_EQ(value.begin().key(), "b");  // order kept
    EXPECT_EQ(value["b"].get<std::int64_t>(), INT64_MAX);
    EXPECT_EQ(value["s"].get<std::string>(), "\xF0\x9F\x8E\xAC");
}

TEST(DecodeJson, RefusesInputPastItsSizeLimit) {
    // 100 letters and two quotes make 102 bytes: the limit counts the whole text and is inclusive.
    const std::string big = "\"" + std::string(100, 'a') + "\"";
    EXPECT_THROW(decodeJson(big, {.maxBytes = 50}), JsonDecodeError);
    EXPECT_NO_THROW(decodeJson(big, {.maxBytes = 102}));
    EXPECT_THROW(decodeJson(std::string((8u << 20) + 1, ' ')), JsonDecodeError);
}

TEST(DecodeJson, IntegersPositionNearInt64MaxAreRefusedByTheTimeline) {
    // atMs is 7 below INT64_MAX, so it decodes as a valid integer, but the clip lasts 10 ms and
    // its end would pass the maximum. The refusal has to come from the timeline rules, not from
    // the decoder.
    const std::string text =
        R"({"version":2,"clips":[{"id":"c","assetId":"m","label":"","startMs":0,"endMs":10,"atMs":9223372036854775800,)"
        R"("trackId":"v1","kind":"video","volume":1,"opacity":1,"scale":1,"x":0.5,"y":0.5,"fadeInMs":0,"fadeOutMs":0,)"
        R"("text":"","fontSize":64}],"tracks":[{"id":"v1","label":"V1","kind":"video","muted":false,"hidden":false,"locked":false}],)"
        R"("assets":[{"id":"m","label":"M","durationMs":10,"kind":"video"}]})";
    EXPECT_THROW(decodeTimelineJson(text), FormatError);
}

}  // namespace
}  // namespace kavro
