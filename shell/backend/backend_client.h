#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <memory>
#include <optional>

#include "shell/backend/auth_client.h"
#include "shell/backend/backend_access.h"
#include "shell/backend/backend_client_config.h"
#include "shell/backend/backend_http.h"
#include "shell/backend/session_store.h"

namespace kavro {

// The one client of the backend, created at start-up and shared: authentication, remote
// procedures, and the stored session that follows every auth-state event.
class BackendClient : public QObject, public BackendAccess {
    Q_OBJECT

public:
    BackendClient(BackendClientConfig config, SessionStore& sessions, QObject* parent = nullptr);

    // Restores the stored session (a failure is logged and leaves nobody signed in), announces the
    // initial session, then keeps the store in step with the auth-state events.
    QFuture<void> initialize();

    AuthClient& auth() { return auth_; }
    const BackendClientConfig& config() const { return http_.config(); }

    // POST /rest/v1/rpc/<name> with the parameters as the body and the session's token.
    QFuture<QJsonValue> callProcedure(const QString& name, const QJsonObject& params);
    // The same with the parameters already encoded as one JSON object's text.
    QFuture<QJsonValue> callProcedureEncoded(const QString& name, const QByteArray& params);
    // The signed-in user's id, or none.
    std::optional<QString> currentUserId() const;

    QUrl baseAddress() const override { return http_.config().baseAddress; }
    QString publicKey() const override { return http_.config().publicKey; }
    std::optional<QString> currentAccessToken() const override;

signals:
    void authStateChanged(const kavro::AuthStateEvent& event);

private:
    void storeSessionOf(const AuthStateEvent& event);

    BackendHttp http_;
    SessionStore& sessions_;
    AuthClient auth_;
};

// Builds the client from the configuration, on the given session store.
std::unique_ptr<BackendClient> configureBackendClient(const BackendClientConfig& config,
                                                      SessionStore& sessions);

}  // namespace kavro
