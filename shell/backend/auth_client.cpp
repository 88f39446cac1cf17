/*
 * Holds the current session, keeps it fresh and reports each change through authStateChanged.
 * Code, password and refresh calls all pass their answer through takeSession() and setSession(),
 * which store the session, plan the next refresh and then emit. A restored session enters
 * separately and is announced by its own call. Signing out clears the session, the timer and the
 * pending code verifiers together.
 */
#include "shell/backend/auth_client.h"

#include <QDebug>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <algorithm>
#include <stdexcept>

#include "platform/protocol/auth_wire.h"
#include "platform/protocol/code_challenge.h"
#include "shell/backend/backend_error.h"
#include "shell/backend/future_utils.h"

namespace kavro {
namespace {

using namespace kavro::wire;

// Refresh this long before the access token runs out; retry this soon after a network failure.
constexpr qint64 kRefreshMarginSeconds = 60;
// In milliseconds, unlike the margin above, which is in seconds like expiresAt.
constexpr int kRefreshRetryMs = 10000;

QString newVerifier() {
    QByteArray bytes(32, Qt::Uninitialized);
    // The system generator is used because the verifier must not be predictable. The 32 bytes
    // become 43 URL-safe characters once the single padding sign is left out.
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

AuthSession sessionFromAnswer(const QJsonValue& answer) {
    try {
        return authSessionFromJson(answer.toObject());
    } catch (const std::invalid_argument&) {
        // Reported as a transport failure, since an incomplete answer is not a refusal of the
        // user's credentials.
        throw TransportError("the session answer is incomplete");
    }
}

}  // namespace

AuthClient::AuthClient(BackendHttp& http, std::function<qint64()> nowSeconds, QObject* parent)
    : QObject(parent), http_(http), nowSeconds_(std::move(nowSeconds)) {
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &AuthClient::runScheduledRefresh);
}

QFuture<QJsonValue> AuthClient::post(const QString& path, const QJsonObject& body, const QString& query) {
    QUrl address = http_.config().addressOf(path);
    if (!query.isEmpty()) {
        address.setQuery(query);
    }
    // Before sign-in there is no access token, so the public key takes its place.
    const QString bearer = session_ ? session_->accessToken : http_.config().publicKey;
    return http_.send("POST", address, body, bearer, BackendService::auth);
}

QFuture<void> AuthClient::sendEmailCode(const QString& email) {
    const QString verifier = newVerifier();
    // Kept here while only the challenge derived from it is sent. A new request for the same
    // address replaces the old verifier, and verifyEmailCode() must pass the same spelling to find
    // it.
    verifiers_[email] = verifier;
    return post(kSendCodePath,
                {{kEmail, email}, {kCodeChallenge, QString::fromLatin1(codeChallengeOf(verifier))}})
        .then(this, [](const QJsonValue&) {});
}

QFuture<AuthSession> AuthClient::verifyEmailCode(const QString& email, const QString& code) {
    const QJsonObject body{
        {kType, kEmailType}, {kEmail, email}, {kToken, code}, {kCodeVerifier, verifiers_.value(email)}};
    return takeSession(post(kVerifyCodePath, body), AuthEventKind::signedIn);
}

QFuture<AuthSession> AuthClient::signInWithPassword(const QString& email, const QString& password) {
    const QString query = QString("%1=%2").arg(kGrantType, kPasswordGrant);
    return takeSession(post(kTokenPath, {{kEmail, email}, {kPassword, password}}, query),
                       AuthEventKind::signedIn);
}

QFuture<AuthSession> AuthClient::refreshSession() {
    // With nobody signed in there is no refresh token to send; a refresh that is already running
    // may still be joined.
    if (!session_ && !refreshing_.running()) {
        return failedFuture<AuthSession>(AuthError(401, kSessionNotFound, "nobody is signed in"));
    }
    return refreshing_.join(this, [this] {
        const QString query = QString("%1=%2").arg(kGrantType, kRefreshGrant);
        return takeSession(post(kTokenPath, {{kRefreshToken, session_->refreshToken}}, query),
                           AuthEventKind::tokenRefreshed);
    });
}

QFuture<AuthUser> AuthClient::setPassword(const QString& password) {
    if (!session_) {
        return failedFuture<AuthUser>(AuthError(401, kSessionNotFound, "nobody is signed in"));
    }
    const QUrl address = http_.config().addressOf(kUserPath);
    // Sent directly because post() is fixed to POST and could fall back to the public key; this
    // call needs the user's own token.
    return http_
        .send("PUT", address, QJsonObject{{kPassword, password}}, session_->accessToken, BackendService::auth)
        .then(this, [this](const QJsonValue& answer) {
            const AuthUser user = authUserFromJson(answer.toObject());
            // The user may have signed out or changed while the call ran, so the answer updates
            // only a session of the same user. Tokens and expiry stay as they are.
            if (session_ && session_->user.id == user.id) {
                AuthSession updated = *session_;
                updated.user = user;
                setSession(updated, AuthEventKind::userUpdated);
            }
            return user;
        });
}

void AuthClient::signOutLocal() {
    if (session_) {
        // Fire and forget: the session ends here whatever the backend answers.
        http_.send("POST", http_.config().addressOf(kSignOutPath), QJsonValue(), session_->accessToken,
                   BackendService::auth);
    }
    // Cleared only after the request above has taken the access token from it.
    session_.reset();
    refreshTimer_.stop();
    verifiers_.clear();
    // Emitted even when nobody was signed in, so listeners must accept a repeated signedOut.
    emit authStateChanged({AuthEventKind::signedOut, std::nullopt});
}

QFuture<void> AuthClient::restoreSession(const QString& text) {
    const auto stored = authSessionFromText(text);
    if (!stored) {
        return failedFuture<void>(std::invalid_argument("the stored session cannot be read"));
    }
    // Set before the expiry check because refreshSession() reads the refresh token from it.
    session_ = stored;
    // At time 1000, a session expiring at 1061 is kept and one expiring at 1060 is refreshed
    // first. A kept session emits nothing here; announceInitialSession() does that.
    if (stored->expiresAt - kRefreshMarginSeconds > nowSeconds_()) {
        scheduleRefresh();
        return QtFuture::makeReadyFuture();
    }
    return refreshSession()
        .then(this, [](const AuthSession&) {})
        .onFailed(this, [this](const std::exception& error) {
            // A session that could not be refreshed is not kept. The failure is passed on as a
            // runtime_error with the same text, so callers cannot tell a refusal from a network
            // failure by its type.
            session_.reset();
            throw std::runtime_error(error.what());
        });
}

void AuthClient::announceInitialSession() {
    emit authStateChanged({AuthEventKind::initialSession, session_});
}

QFuture<AuthSession> AuthClient::takeSession(QFuture<QJsonValue> answer, AuthEventKind kind) {
    return answer.then(this, [this, kind](const QJsonValue& json) {
        const AuthSession session = sessionFromAnswer(json);
        setSession(session, kind);
        return session;
    });
}

void AuthClient::setSession(const AuthSession& session, AuthEventKind kind) {
    session_ = session;
    // The session and timer are in place before the signal, so a listener that calls back sees the
    // new state.
    scheduleRefresh();
    emit authStateChanged({kind, session_});
}

void AuthClient::scheduleRefresh() {
    if (!session_ || !http_.config().autoRefreshToken) {
        return;
    }
    const qint64 dueInSeconds = session_->expiresAt - kRefreshMarginSeconds - nowSeconds_();
    // A session with 3600 s left is refreshed after 3,540,000 ms. One with 30 s left would give a
    // negative delay and is raised to 1 s, which also prevents a tight loop; the upper limit of a
    // day keeps the value within int.
    refreshTimer_.start(static_cast<int>(std::clamp<qint64>(dueInSeconds * 1000, 1000, 24LL * 3600 * 1000)));
}

// A refusal ends the session, while other backend failures keep it and try again after 10 s. The
// AuthError handler stands first, and once it has handled the failure the second one is skipped.
void AuthClient::runScheduledRefresh() {
    refreshSession()
        .then(this, [](const AuthSession&) {})
        .onFailed(this,
                  [this](const AuthError&) {
                      // The backend no longer knows this session: the user must sign in again.
                      qWarning() << "La session a expiré ; reconnexion nécessaire.";
                      signOutLocal();
                  })
        .onFailed(this, [this](const BackendError&) { refreshTimer_.start(kRefreshRetryMs); });
}

}  // namespace kavro
