#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace kavro {

// The hand-off message from a later start to the running instance: an 8-byte header (the tag
// 0x4B415631 and the payload length, both 32-bit big-endian) and the payload: the path's UTF-8
// bytes, a NUL, the request's bytes, a NUL. The receiver answers with one byte, 1 or 0.
inline constexpr std::uint32_t kHandoffTag = 0x4B415631;
inline constexpr int kHandoffHeaderBytes = 8;
inline constexpr int kHandoffMinPayloadBytes = 2;
inline constexpr int kHandoffMaxPayloadBytes = 131072;
inline constexpr int kHandoffRequestBytes = 36;
inline constexpr char kHandoffAccepted = 1;
inline constexpr char kHandoffRefused = 0;

struct HandoffRequest {
    QByteArray path;     // may be empty: a start without a file only brings the window forward
    QByteArray request;  // empty or exactly 36 bytes

    bool operator==(const HandoffRequest&) const = default;
};

QByteArray handoffPayload(const HandoffRequest& request);
QByteArray handoffFrame(const QByteArray& payload, std::uint32_t tag = kHandoffTag);

// The payload length announced by a header, or none when the tag is wrong or the length lies
// outside 2..131,072 bytes, so an oversized frame is refused before any of it is read.
std::optional<int> handoffPayloadLength(const QByteArray& header);

// The path and the request of a payload, or none when its last byte is not NUL, it holds no
// other NUL, or its request holds a NUL or is neither empty nor 36 bytes long.
std::optional<HandoffRequest> parseHandoffPayload(const QByteArray& payload);

}  // namespace kavro
