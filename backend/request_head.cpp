/*
 * Parses the request line and headers from the bytes received so far. parseRequestHead looks for
 * the blank line within the limit and hands what precedes it to parseHead, which yields a
 * RequestHead or the reason for refusal. Until the blank line arrives the answer is empty, and the
 * caller is expected to try again with more bytes.
 */
#include "backend/request_head.h"

#include <algorithm>

namespace kavro::backend {
namespace {

// Used for the method and for header names. Spaces fail, so a name followed by a space before its
// colon is malformed.
bool isToken(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c > 0x20 && c < 0x7F && c != ':' && c != '(' && c != ')' && c != ',' && c != '"';
    });
}

// Digits only: signs, spaces and lists are refused. Fifteen digits always fit in a qint64, so the
// conversion cannot overflow.
std::optional<qint64> decimal(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 15 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return text.toLongLong();
}

std::variant<RequestHead, HeadError> parseHead(QByteArrayView head) {
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    // Splitting at single spaces means a doubled space yields an extra empty part, and the line is
    // refused.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/') ||
        !requestLine[2].startsWith("HTTP/1.")) {
        return HeadError::malformed;
    }
    RequestHead parsed;
    parsed.method = requestLine[0];
    const qsizetype query = requestLine[1].indexOf('?');
    parsed.path = query < 0 ? requestLine[1] : requestLine[1].left(query);
    std::optional<qint64> length;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty()) continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon))) return HeadError::malformed;
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Refused even when a Content-Length is present too, so the two can never disagree about
        // where the body ends.
        if (name == "transfer-encoding") return HeadError::lengthRequired;
        if (name == "content-length") {
            const auto declared = decimal(value);
            // Repeating the same length is accepted, as with 10 and 10; 10 and 12 are malformed.
            if (!declared || (length && *length != *declared)) return HeadError::malformed;
            length = declared;
        }
        parsed.headers.append({name, value});
    }
    parsed.contentLength = length.value_or(0);
    return parsed;
}

}  // namespace

QByteArray RequestHead::header(QByteArrayView lowerCaseName) const {
    for (const auto& [name, value] : headers) {
        // The first of several headers with the same name wins; an absent one gives an empty
        // value.
        if (name == lowerCaseName) return value;
    }
    return {};
}

std::optional<std::variant<RequestHead, HeadError>> parseRequestHead(QByteArrayView received,
                                                                     qsizetype maxHeadBytes) {
    // The blank line counts towards the limit: with a limit of 100, it must end by byte 100.
    const qsizetype end = received.first(std::min(received.size(), maxHeadBytes)).indexOf("\r\n\r\n");
    if (end < 0) {
        if (received.size() >= maxHeadBytes) return HeadError::tooLarge;
        return std::nullopt;
    }
    auto parsed = parseHead(received.first(end));
    if (auto* head = std::get_if<RequestHead>(&parsed)) head->headBytes = end + 4;
    return parsed;
}

}  // namespace kavro::backend
