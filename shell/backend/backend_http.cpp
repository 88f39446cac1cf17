/*
 * Sends JSON requests and turns each reply into a future that ends with a decoded value or a typed
 * error. send only encodes the body and hands over to sendEncoded, which sets the headers and
 * starts the transfer. When the reply finishes, settle reads status and body and ends the promise.
 * The reply and the promise have separate lifetimes, so a second handler covers a reply that is
 * destroyed before it finishes.
 */
#include "shell/backend/backend_http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <memory>

#include "platform/protocol/auth_wire.h"
#include "platform/protocol/rpc_wire.h"
#include "shell/backend/backend_error.h"

namespace kavro {
namespace {

constexpr char kClientInfo[] = "kavro-desktop/0.9.1.12";

// Values other than an object or an array, null included, are sent as an empty body.
QByteArray encodeBody(const QJsonValue& body) {
    if (body.isObject()) {
        return QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    }
    if (body.isArray()) {
        return QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    }
    return {};
}

std::exception_ptr errorFor(int status, const QJsonValue& answer, BackendService service) {
    const QJsonObject object = answer.toObject();
    // A body without a text code falls back to the status. A 502 with an HTML page, for example,
    // arrives here as null, reads as an empty object and gives code "502" with an empty message.
    const QString code = object[wire::kErrorCode].toString(QString::number(status));
    const QString message = object[wire::kErrorMessage].toString();
    // Checked before the conflict code, so an authentication failure stays an AuthError whatever
    // code it carries.
    if (service == BackendService::auth) {
        return std::make_exception_ptr(AuthError(status, code, message));
    }
    if (code == wire::kVersionConflictCode) {
        return std::make_exception_ptr(VersionConflictError(status, code, message));
    }
    return std::make_exception_ptr(ProcedureError(status, code, message));
}

// An empty answer is null; anything that is not JSON is a transport failure.
std::optional<QJsonValue> decodeAnswer(const QByteArray& bytes) {
    if (bytes.trimmed().isEmpty()) {
        return QJsonValue();
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return json.isObject() ? QJsonValue(json.object()) : QJsonValue(json.array());
}

void settle(QNetworkReply* reply, QPromise<QJsonValue>& promise, BackendService service) {
    // The attribute is unset when no HTTP answer came, and toInt() then gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto answer = decodeAnswer(reply->readAll());
    // The order matters. Status 0 must come before the range test, which would otherwise report it
    // as a service error. The range test comes before the JSON test, so an error page that is not
    // JSON still keeps its HTTP status.
    if (status == 0) {
        promise.setException(std::make_exception_ptr(TransportError(reply->errorString())));
    } else if (status < 200 || status >= 300) {
        promise.setException(errorFor(status, answer.value_or(QJsonValue()), service));
    } else if (!answer) {
        promise.setException(std::make_exception_ptr(TransportError("answer is not JSON")));
    } else {
        promise.addResult(*answer);
    }
    promise.finish();
}

}  // namespace

BackendHttp::BackendHttp(BackendClientConfig config) : config_(std::move(config)) {}

QFuture<QJsonValue> BackendHttp::send(const QByteArray& verb, const QUrl& address, const QJsonValue& body,
                                      const QString& bearer, BackendService service) {
    return sendEncoded(verb, address, encodeBody(body), bearer, service);
}

QFuture<QJsonValue> BackendHttp::sendEncoded(const QByteArray& verb, const QUrl& address,
                                             const QByteArray& body, const QString& bearer,
                                             BackendService service) {
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader(wire::kClientInfoHeader, kClientInfo);
    request.setRawHeader(wire::kApiKeyHeader, config_.publicKey.toUtf8());
    request.setRawHeader(wire::kAuthorizationHeader, (QString(wire::kBearerPrefix) + bearer).toUtf8());
    request.setTransferTimeout(config_.transferTimeoutMs);
    // With redirects left unfollowed, a 302 reaches settle as a status outside 200 to 299 and
    // fails the request, so the token and key headers are not sent on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // QPromise cannot be copied and two handlers need it, so they share ownership. It lives until
    // the reply has gone and both connections with it.
    auto promise = std::make_shared<QPromise<QJsonValue>>();
    promise->start();
    QNetworkReply* reply = network_.sendCustomRequest(request, verb, body);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, service] {
        settle(reply, *promise, service);
        // The reply is still emitting its own signal here, so it may only be deleted once control
        // is back in the event loop.
        reply->deleteLater();
    });
    // A reply destroyed unanswered (its client went away) still ends the operation, as a failure.
    QObject::connect(reply, &QObject::destroyed, [promise] {
        // The normal path also gets here, through deleteLater, with the promise already finished;
        // the test keeps it from being ended twice. Replies are children of network_, so
        // destroying the BackendHttp ends its open requests this way.
        if (!promise->future().isFinished()) {
            promise->setException(std::make_exception_ptr(TransportError("request abandoned")));
            promise->finish();
        }
    });
    return promise->future();
}

}  // namespace kavro
