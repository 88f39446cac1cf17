/*
 * Maps the backend's HTTP routes to the auth and procedure services and turns their answers into
 * JSON responses. A request passes through a wrapper that checks the key, the size and the JSON
 * body before the route's handler sees it. Handlers that answer at once use guarded(); those that
 * return a future use guardedLater(), which keeps the responder until the future ends. The
 * services are captured by reference, so they must outlive the server's routes.
 */
#include "backend/http_api.h"

#include <QFuture>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <memory>
#include <optional>
#include <variant>

#include "backend/auth_service.h"
#include "backend/procedure_service.h"
#include "backend/request_admission.h"
#include "platform/protocol/auth_wire.h"
#include "platform/protocol/rpc_wire.h"

namespace kavro::backend {
namespace {

using namespace kavro::wire;
using Method = QHttpServerRequest::Method;

QByteArray headerOf(const QHttpServerRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers()) {
        // HTTP header names ignore case. The first match wins, and an absent header gives an empty
        // value, which bearerOf() turns into an empty token.
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QString bearerOf(const QHttpServerRequest& request) {
    const QByteArray value = headerOf(request, kAuthorizationHeader);
    // sizeof counts the terminating zero of the prefix array, hence the minus one; without it the
    // token would lose its first character.
    return value.startsWith(kBearerPrefix) ? QString::fromLatin1(value.mid(sizeof(kBearerPrefix) - 1))
                                           : QString();
}

QHttpServerResponse respond(const Answer& answer) {
    const auto status = static_cast<QHttpServerResponse::StatusCode>(answer.status);
    // A body that is already encoded goes out byte for byte and takes precedence over the JSON
    // value. An answer with neither is sent as a bare status.
    if (!answer.encodedBody.isEmpty()) {
        return QHttpServerResponse("application/json", answer.encodedBody, status);
    }
    if (answer.body.isObject()) {
        return QHttpServerResponse(answer.body.toObject(), status);
    }
    if (answer.body.isArray()) {
        return QHttpServerResponse(answer.body.toArray(), status);
    }
    return QHttpServerResponse(status);
}

std::optional<QJsonObject> bodyOf(const QHttpServerRequest& request) {
    // An empty body counts as an empty object, so GET routes can share the same check. A body of
    // "[]" is valid JSON but no object, and leads to a 400.
    if (request.body().isEmpty()) {
        return QJsonObject{};
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(request.body(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        return std::nullopt;
    }
    return json.object();
}

// The refusal of a request without the key or a JSON object body, or its decoded body.
std::variant<QJsonObject, Answer> checkedBody(const QHttpServerRequest& request, const QString& publicKey) {
    // The order sets which refusal is given: the key comes first, and the size is tested before
    // parsing, so a body over the limit is never decoded.
    if (QString::fromLatin1(headerOf(request, kApiKeyHeader)) != publicKey) {
        return failure(401, kBadApiKey, "missing or wrong apikey");
    }
    if (request.body().size() > kMaxApiBodyBytes) {
        return failure(413, kValidationFailed, "request body too large");
    }
    const auto body = bodyOf(request);
    if (!body) {
        return failure(400, kValidationFailed, "the body must be a JSON object");
    }
    return *body;
}

// Wraps a route: checks the key and the body, answers JSON. The body is never logged.
template <typename Handler>
auto guarded(const QString& publicKey, Handler handler) {
    // The key and the handler are captured by value because the returned function lives on in the
    // server after the wrapper has returned.
    return [publicKey, handler](const QHttpServerRequest& request) {
        auto checked = checkedBody(request, publicKey);
        if (const auto* refusal = std::get_if<Answer>(&checked)) return respond(*refusal);
        return respond(handler(request, std::get<QJsonObject>(checked)));
    };
}

// The same for a route whose answer comes later (it hashes a password away from this thread): the
// responder waits with the work and answers when it ends.
template <typename Handler>
auto guardedLater(const QString& publicKey, Handler handler) {
    return [publicKey, handler](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        // The responder can be moved but not copied, while the answer function is copied into the
        // future's continuation; the shared pointer lets the copies hold the same one.
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        const auto answer = [held](const Answer& answer) {
            QHttpServerResponse response = respond(answer);
            response.setHeader("Connection", "close");  // as every answer (see ConnectionGate)
            // Writing moves the responder out, so answer may run only once per request: either for
            // the refusal or for the handler's result.
            response.write(std::move(*held));
        };
        auto checked = checkedBody(request, publicKey);
        if (const auto* refusal = std::get_if<Answer>(&checked)) return answer(*refusal);
        // A future that is already finished runs answer right here; otherwise it runs when the
        // work ends, after this handler has returned.
        handler(request, std::get<QJsonObject>(checked)).then(answer);
    };
}

}  // namespace

void installBackendRoutes(QHttpServer& server, AuthService& auth, ProcedureService& procedures,
                          const QString& publicKey) {
    server.route(kSendCodePath, Method::Post,
                 guarded(publicKey, [&auth](const QHttpServerRequest&, const QJsonObject& body) {
                     return auth.sendCode(body);
                 }));
    server.route(kVerifyCodePath, Method::Post,
                 guarded(publicKey, [&auth](const QHttpServerRequest&, const QJsonObject& body) {
                     return auth.verifyCode(body);
                 }));
    server.route(kTokenPath, Method::Post,
                 guardedLater(publicKey, [&auth](const QHttpServerRequest& request, const QJsonObject& body) {
                     const QString grant = request.query().queryItemValue(kGrantType);
                     if (grant == kPasswordGrant) {
                         return auth.passwordGrant(body, request.remoteAddress().toString());
                     }
                     if (grant == kRefreshGrant) {
                         // This grant is worked out at once and wrapped in a finished future,
                         // since all branches must return the same type.
                         return QtFuture::makeReadyFuture(auth.refreshGrant(body));
                     }
                     return QtFuture::makeReadyFuture(failure(400, kValidationFailed, "unknown grant_type"));
                 }));
    server.route(kUserPath, Method::Get,
                 guarded(publicKey, [&auth](const QHttpServerRequest& request, const QJsonObject&) {
                     return auth.currentUser(bearerOf(request));
                 }));
    server.route(kUserPath, Method::Put,
                 guardedLater(publicKey, [&auth](const QHttpServerRequest& request, const QJsonObject& body) {
                     return auth.setPassword(bearerOf(request), body);
                 }));
    server.route(kSignOutPath, Method::Post,
                 guarded(publicKey, [&auth](const QHttpServerRequest& request, const QJsonObject&) {
                     return auth.signOut(bearerOf(request));
                 }));
    server.route(QString(kRpcPrefix) + "<arg>", Method::Post,
                 [publicKey, &auth, &procedures](const QString& name, const QHttpServerRequest& request) {
                     // The wrapper is built for each request because the procedure's name comes
                     // from the path. It is called on the spot, so capturing the locals by
                     // reference is sound.
                     return guarded(publicKey, [&](const QHttpServerRequest& inner, const QJsonObject& body) {
                         const QString bearer = bearerOf(inner);
                         std::optional<QString> userId;
                         // A missing bearer, or one that merely repeats the public key, means no
                         // user: userId stays empty and the procedure decides. Any other token
                         // must belong to a user; a stale one gets a 401 instead of being treated
                         // as no user.
                         if (!bearer.isEmpty() && bearer != publicKey) {
                             userId = auth.userOfToken(bearer);
                             if (!userId) {
                                 return failure(401, kBadJwt, "invalid or expired access token");
                             }
                         }
                         // The procedure receives the body twice, decoded and as the raw bytes
                         // that came in.
                         return procedures.call(name, body, inner.body(), userId);
                     })(request);
                 });
}

}  // namespace kavro::backend
