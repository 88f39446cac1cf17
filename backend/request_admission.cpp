/*
 * Builds the function that judges a request by its head alone, before its body is received. No
 * refusal means the request goes on; otherwise the caller gets a status and a JSON body. Voice
 * paths need a signed-in bearer token, the others the public key, and each group has its own size
 * limit.
 */
#include "backend/request_admission.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "backend/voice/voice_media.h"
#include "backend/voice/voice_routes.h"
#include "platform/protocol/auth_wire.h"

namespace kavro::backend {
namespace {

using namespace kavro::wire;

GateRefusal json(int status, const QJsonObject& body) {
    return {status, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

std::optional<GateRefusal> voiceAdmission(const RequestHead& head,
                                          const std::function<bool(const QString&)>& isSignedIn) {
    const QByteArray authorization = head.header("authorization");
    const QString token =
        authorization.startsWith("Bearer ") ? QString::fromUtf8(authorization.mid(7)) : QString();
    // Identity is checked before size, so a signed-out caller gets 401 even for an oversized
    // upload.
    if (token.isEmpty() || !isSignedIn(token)) return json(401, {{"error", kVoiceSignedOutMessage}});
    if (head.contentLength > kMaxVoiceUploadBytes) return json(413, {{"error", kVoiceUploadTooLargeMessage}});
    return std::nullopt;
}

}  // namespace

RequestAdmission backendAdmission(QString publicKey, std::function<bool(const QString& token)> isSignedIn) {
    // Both values are captured by copy because the returned function outlives this call.
    return [publicKey, isSignedIn](const RequestHead& head) -> std::optional<GateRefusal> {
        if (head.contentLength == 0) return std::nullopt;
        // This must stay ahead of the key check: voice requests are judged by their token, not by
        // the apikey header.
        if (head.path.startsWith(kVoiceServicePrefix)) return voiceAdmission(head, isSignedIn);
        if (QString::fromLatin1(head.header(kApiKeyHeader)) != publicKey) {
            return json(401, {{"code", kBadApiKey}, {"message", "missing or wrong apikey"}});
        }
        if (head.contentLength > kMaxApiBodyBytes) {
            return json(413, {{"code", kValidationFailed}, {"message", "request body too large"}});
        }
        return std::nullopt;
    };
}

}  // namespace kavro::backend
