/*
 * Writes and reads the hand-off message. The header is checked by itself first, which tells a
 * receiver how many payload bytes to wait for; the payload is split afterwards.
 */
#include "platform/instance/handoff_frame.h"

#include <QtEndian>

namespace kavro {

// Path "/a" without a request gives 4 bytes: the two of the path and two NULs. The frame's length
// field is then 00 00 00 04.
QByteArray handoffPayload(const HandoffRequest& request) {
    QByteArray payload = request.path;
    payload.append('\0');
    payload.append(request.request);
    payload.append('\0');
    return payload;
}

QByteArray handoffFrame(const QByteArray& payload, std::uint32_t tag) {
    QByteArray frame(kHandoffHeaderBytes, '\0');
    qToBigEndian<std::uint32_t>(tag, frame.data());
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(payload.size()), frame.data() + 4);
    return frame + payload;
}

std::optional<int> handoffPayloadLength(const QByteArray& header) {
    if (header.size() != kHandoffHeaderBytes) return std::nullopt;
    if (qFromBigEndian<std::uint32_t>(header.constData()) != kHandoffTag) return std::nullopt;
    const auto length = qFromBigEndian<std::uint32_t>(header.constData() + 4);
    // Compared while still unsigned, so a huge length cannot turn negative and slip under the
    // maximum.
    if (length < kHandoffMinPayloadBytes || length > kHandoffMaxPayloadBytes) return std::nullopt;
    return static_cast<int>(length);
}

std::optional<HandoffRequest> parseHandoffPayload(const QByteArray& payload) {
    if (payload.size() < kHandoffMinPayloadBytes || payload.back() != '\0') return std::nullopt;
    // The closing NUL is cut off first, so the one found next must be the separator: "ab" with a
    // single NUL is refused.
    const QByteArray body = payload.chopped(1);
    const qsizetype separator = body.indexOf('\0');
    if (separator < 0) return std::nullopt;
    HandoffRequest request{body.left(separator), body.mid(separator + 1)};
    if (request.request.contains('\0')) return std::nullopt;
    if (!request.request.isEmpty() && request.request.size() != kHandoffRequestBytes) return std::nullopt;
    return request;
}

}  // namespace kavro
