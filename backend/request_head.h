#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <optional>
#include <variant>

namespace kavro::backend {

// What a request says of itself before its body: read by the connection gate to decide whether the
// body is worth receiving at all.
struct RequestHead {
    QByteArray method;
    QByteArray path;                               // the target without its query
    QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case, values trimmed
    qint64 contentLength = 0;
    qsizetype headBytes = 0;  // the request line, the headers and the blank line that ends them

    QByteArray header(QByteArrayView lowerCaseName) const;
};

// Why a head is refused, as the HTTP status to answer with.
enum class HeadError { malformed = 400, lengthRequired = 411, tooLarge = 431 };

// The head at the start of the bytes received so far: none while it is incomplete (and within
// maxHeadBytes), else the head or why it is refused. A body must be announced by one
// Content-Length: a chunked or otherwise open-ended body cannot be bounded before it is read.
std::optional<std::variant<RequestHead, HeadError>> parseRequestHead(QByteArrayView received,
                                                                     qsizetype maxHeadBytes);

}  // namespace kavro::backend
