/*
 * Feeds bytes to parseRequestHead and checks its three outcomes: no value while the blank line is
 * still to come, a RequestHead, or a HeadError. The second argument limits the size of the head in
 * bytes.
 */
#include "backend/request_head.h"

#include <gtest/gtest.h>

namespace kavro::backend {
namespace {

TEST(RequestHead, ReadsTheLineTheHeadersAndTheDeclaredLength) {
    const QByteArray text =
        "POST /rest/v1/rpc/x?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nApiKey:  k \r\nContent-Length: "
        "12\r\n\r\n{\"p\":";
    const auto parsed = parseRequestHead(text, 1024);
    // std::get throws if the variant holds the other type, so the kind is checked first.
    ASSERT_TRUE(parsed && std::holds_alternative<RequestHead>(*parsed));
    const RequestHead& head = std::get<RequestHead>(*parsed);
    EXPECT_EQ(head.method, "POST");
    EXPECT_EQ(head.path, "/rest/v1/rpc/x");
    // The name matches in any case, and the spaces around the value are dropped.
    EXPECT_EQ(head.header("apikey"), "k");
    EXPECT_EQ(head.contentLength, 12);
    // The head includes its blank line, so headBytes is the offset of the first body byte. Only 5
    // of the 12 declared bytes are here: parsing does not wait for the body.
    EXPECT_EQ(head.headBytes, text.indexOf("{"));
    EXPECT_EQ(std::get<RequestHead>(*parseRequestHead("GET / HTTP/1.1\r\n\r\n", 1024)).contentLength, 0);
}

TEST(RequestHead, WaitsForTheBlankLineWithinItsLimit) {
    EXPECT_FALSE(parseRequestHead("GET / HTTP/1.1\r\nHost: x\r\n", 1024).has_value());
    // The blank line is missing here too, but more than 1024 bytes have come, so the result is an
    // error and not a wait for more.
    const auto tooLong = parseRequestHead("GET / HTTP/1.1\r\nX: " + QByteArray(2000, 'x'), 1024);
    ASSERT_TRUE(tooLong.has_value());
    EXPECT_EQ(std::get<HeadError>(*tooLong), HeadError::tooLarge);
}

TEST(RequestHead, RefusesWhatCannotBeBoundedOrRead) {
    // The length of twenty nines does not fit in 64 bits; it must be refused, not wrapped to some
    // other number.
    const struct {
        const char* what;
        QByteArray head;
        HeadError error;
    } cases[] = {
        {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", HeadError::lengthRequired},
        {"a negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", HeadError::malformed},
        {"a length past any body", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
         HeadError::malformed},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
         HeadError::malformed},
        {"a header without a colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", HeadError::malformed},
        {"a target that is no path", "GET http://x/ HTTP/1.1\r\n\r\n", HeadError::malformed},
        {"not HTTP/1", "GET / SPDY/3\r\n\r\n", HeadError::malformed},
    };
    for (const auto& c : cases) {
        const auto parsed = parseRequestHead(c.head, 1024);
        ASSERT_TRUE(parsed.has_value()) << c.what;
        ASSERT_TRUE(std::holds_alternative<HeadError>(*parsed)) << c.what;
        EXPECT_EQ(std::get<HeadError>(*parsed), c.error) << c.what;
    }
}

}  // namespace
}  // namespace kavro::backend
