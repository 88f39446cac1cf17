#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "shell/backend/auth_session.h"
#include "shell/backend/backend_http.h"
#include "shell/backend/joined_operation.h"

namespace kavro {

enum class AuthEventKind { initialSession, signedIn, signedOut, tokenRefreshed, userUpdated };

struct AuthStateEvent {
    AuthEventKind kind;
    std::optional<AuthSession> session;
};

// The authentication client: e-mail codes with code exchange, password sign-in, refresh (on a timer
// before the access token expires), password change and sign-out. It holds the current session in
// memory; who stores it is the owner's business (it listens to authStateChanged).
class AuthClient : public QObject {
    Q_OBJECT

public:
    AuthClient(BackendHttp& http, std::function<qint64()> nowSeconds, QObject* parent = nullptr);

    const std::optional<AuthSession>& currentSession() const { return session_; }

    // Asks for a one-time code for the address; the verifier stays here until the code is verified.
    QFuture<void> sendEmailCode(const QString& email);
    QFuture<AuthSession> verifyEmailCode(const QString& email, const QString& code);
    QFuture<AuthSession> signInWithPassword(const QString& email, const QString& password);
    // A running refresh is joined, never doubled.
    QFuture<AuthSession> refreshSession();
    QFuture<AuthUser> setPassword(const QString& password);
    // Ends the session on this machine; the backend is told too, but its answer is not waited for.
    void signOutLocal();

    // Takes a stored session back: an expired one is refreshed first. Fails when the text is not a
    // session or the backend refuses the refresh.
    QFuture<void> restoreSession(const QString& text);
    void announceInitialSession();

signals:
    void authStateChanged(const kavro::AuthStateEvent& event);

private:
    QFuture<QJsonValue> post(const QString& path, const QJsonObject& body, const QString& query = {});
    QFuture<AuthSession> takeSession(QFuture<QJsonValue> answer, AuthEventKind kind);
    void setSession(const AuthSession& session, AuthEventKind kind);
    void scheduleRefresh();
    void runScheduledRefresh();

    BackendHttp& http_;
    std::function<qint64()> nowSeconds_;
    std::optional<AuthSession> session_;
    QHash<QString, QString> verifiers_;  // address -> code-exchange verifier
    JoinedOperation<AuthSession> refreshing_;
    QTimer refreshTimer_;
};

}  // namespace kavro
