/*
 * Ties authentication, remote procedures and the session store together. Auth-state events pass
 * through here twice: they are relayed to outside listeners and mirrored into the store. Procedure
 * calls take their token from the current session at the moment of the call, so a refreshed token
 * is used from the next call on.
 */
#include "shell/backend/backend_client.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>

#include "platform/protocol/auth_wire.h"

namespace kavro {
namespace {

qint64 nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

}  // namespace

// auth_ keeps a reference to http_, so http_ must stay declared before it in the class: members
// are built in that order and destroyed in reverse.
BackendClient::BackendClient(BackendClientConfig config, SessionStore& sessions, QObject* parent)
    : QObject(parent), http_(std::move(config)), sessions_(sessions), auth_(http_, nowSeconds, this) {
    connect(&auth_, &AuthClient::authStateChanged, this, &BackendClient::authStateChanged);
    // Connected from the start: a refresh during the restore replaces the stored tokens too.
    connect(&auth_, &AuthClient::authStateChanged, this, &BackendClient::storeSessionOf);
}

QFuture<void> BackendClient::initialize() {
    // Runs after a failed restore as well, because onFailed turns the failure into a normal end.
    // The initial session is thus announced on either path.
    auto afterRestore = [this] { auth_.announceInitialSession(); };
    return sessions_.readStoredSession()
        .then(this,
              [this](const std::optional<QString>& stored) {
                  // This yields a future inside a future. unwrap() flattens it, so a failed
                  // refresh and a failed store read both reach the one onFailed below.
                  return stored ? auth_.restoreSession(*stored) : QtFuture::makeReadyFuture();
              })
        .unwrap()
        .onFailed(
            this,
            [](const std::exception&) {
                // Never the session's text: only that it could not be used.
                qWarning() << "La session enregistrée n'a pas pu être restaurée ; connexion nécessaire.";
            })
        .then(this, afterRestore);
}

QFuture<QJsonValue> BackendClient::callProcedure(const QString& name, const QJsonObject& params) {
    return callProcedureEncoded(name, QJsonDocument(params).toJson(QJsonDocument::Compact));
}

QFuture<QJsonValue> BackendClient::callProcedureEncoded(const QString& name, const QByteArray& params) {
    // With nobody signed in, the public key stands in as the bearer, so procedures can be called
    // without a session.
    const QString bearer = currentAccessToken().value_or(http_.config().publicKey);
    return http_.sendEncoded("POST", http_.config().addressOf(wire::kRpcPrefix + name), params, bearer,
                             BackendService::procedures);
}

std::optional<QString> BackendClient::currentUserId() const {
    const auto& session = auth_.currentSession();
    return session ? std::optional(session->user.id) : std::nullopt;
}

std::optional<QString> BackendClient::currentAccessToken() const {
    const auto& session = auth_.currentSession();
    return session ? std::optional(session->accessToken) : std::nullopt;
}

void BackendClient::storeSessionOf(const AuthStateEvent& event) {
    // Any event that carries a session rewrites the store, whatever its kind. One without a
    // session erases it only for signedOut, so an initial event after a failed restore leaves the
    // stored text in place.
    if (event.session) {
        sessions_.writeStoredSession(authSessionToText(*event.session)).onFailed([](const std::exception&) {
            qWarning() << "La session n'a pas pu être enregistrée.";
        });
    } else if (event.kind == AuthEventKind::signedOut) {
        sessions_.deleteStoredSession().onFailed(
            [](const std::exception&) { qWarning() << "La session enregistrée n'a pas pu être effacée."; });
    }
}

std::unique_ptr<BackendClient> configureBackendClient(const BackendClientConfig& config,
                                                      SessionStore& sessions) {
    return std::make_unique<BackendClient>(config, sessions);
}

}  // namespace kavro
