/*
 * Connects the HTTP server to VoiceBackend. Each route passes the whole request to answer, which
 * strips the service prefix, calls handle and turns the reply into an HTTP response. Access,
 * methods and unknown imports are therefore decided in VoiceBackend, not by the router.
 */
#include "backend/voice/voice_routes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QMetaEnum>

#include "backend/voice/request_log_guard.h"
#include "backend/voice/voice_backend.h"

namespace kavro::backend {
namespace {

using Method = QHttpServerRequest::Method;

QString methodName(Method method) {
    // The enum's key is mixed case, such as "Get", while VoiceBackend compares with "GET".
    return QString::fromLatin1(QMetaEnum::fromType<Method>().valueToKey(static_cast<int>(method))).toUpper();
}

// Keeps the voice service alive as a child of its server.
class VoiceServiceHolder : public QObject {
public:
    VoiceServiceHolder(QObject* server, VoiceAccessCheck access)
        : QObject(server), voice(std::move(access)) {}
    VoiceBackend voice;
};

QHttpServerResponse answer(VoiceBackend& voice, const QHttpServerRequest& request) {
    // sizeof counts the terminating null, hence the - 1. This works only while kVoiceServicePrefix
    // is an array; for a pointer it would give the pointer's size.
    const QString path = request.url().path().mid(static_cast<qsizetype>(sizeof(kVoiceServicePrefix) - 1));
    const VoiceReply reply =
        voice.handle({methodName(request.method()), path, request.query().toString(QUrl::FullyEncoded),
                      request.headers(), request.body()});
    return QHttpServerResponse(reply.contentType, reply.body,
                               static_cast<QHttpServerResponse::StatusCode>(reply.status));
}

}  // namespace

void installVoiceRoutes(QHttpServer& server, VoiceBackend& voice) {
    const QString prefix = kVoiceServicePrefix;
    for (const char* path : {"/v1/media/capabilities", "/v1/voices", "/v1/media/imports"}) {
        // Any known method is let in so that VoiceBackend gives its own refusal. The handlers hold
        // voice by reference, so it must outlive their use by the server.
        server.route(prefix + path, Method::AnyKnown,
                     [&voice](const QHttpServerRequest& request) { return answer(voice, request); });
    }
    server.route(
        prefix + "/v1/media/imports/<arg>", Method::AnyKnown,
        [&voice](const QString&, const QHttpServerRequest& request) { return answer(voice, request); });
    server.route(prefix + "/v1/media/imports/<arg>/<arg>", Method::AnyKnown,
                 [&voice](const QString&, const QString&, const QHttpServerRequest& request) {
                     return answer(voice, request);
                 });
}

VoiceBackend& installVoiceService(QHttpServer& server, VoiceAccessCheck access) {
    keepRequestsOutOfTheLog();
    // The server is the parent and deletes the holder, so the returned reference is valid only as
    // long as the server exists.
    auto* holder = new VoiceServiceHolder(&server, std::move(access));
    installVoiceRoutes(server, holder->voice);
    return holder->voice;
}

}  // namespace kavro::backend
