/*
 * Asks topLevelValueText for p_timeline in small JSON texts and compares the raw bytes it returns,
 * or checks that it returns nothing.
 */
#include "backend/json_span.h"

#include <gtest/gtest.h>

namespace kavro::backend {
namespace {

TEST(TopLevelValueText, FindsTheRawValueOfOneMember) {
    const struct {
        const char* text;
        const char* found;  // nullptr: none
    } cases[] = {
        {R"({"a":1,"p_timeline":{"x":1.0,"y":[1,{"z":"}"}]},"b":2})", R"({"x":1.0,"y":[1,{"z":"}"}]})"},
        {R"({ "p_timeline" : { "s" : "a\"}b" } , "c" : [ ] })", R"({ "s" : "a\"}b" })"},
        {R"({"p_timeline":{}})", "{}"},
        {R"({"a":"p_timeline","b":{"p_timeline":1}})", nullptr},
        {R"({"p_timeline":{},"p_timeline":{"x":1}})", nullptr},
        {R"({"p_\u0074imeline":{"x":1},"p_timeline":{}})", nullptr},
        {R"([1,2])", nullptr},
    };
    for (const auto& c : cases) {
        const auto found = topLevelValueText(QByteArrayView(c.text), "p_timeline");
        if (c.found) {
            ASSERT_TRUE(found) << c.text;
            EXPECT_EQ(found->toByteArray(), QByteArray(c.found)) << c.text;
        } else {
            EXPECT_FALSE(found) << c.text;
        }
    }
}

}  // namespace
}  // namespace kavro::backend
