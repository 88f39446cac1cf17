#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

#include "backend/answer.h"
#include "backend/backend_store.h"
#include "backend/login_throttle.h"

namespace kavro::backend {

struct AuthSettings {
    qint64 codeLifetimeMs = 10 * 60 * 1000;
    qint64 resendIntervalMs = 60 * 1000;
    qint64 accessLifetimeMs = 60 * 60 * 1000;
    int maxCodeAttempts = 5;
    ThrottleSettings passwords;
};

// Hands a sign-in code to the account's owner (the local backend drops it in an outbox folder).
using CodeMailer = std::function<void(const QString& email, const QString& code)>;

// The authentication routes: e-mail codes with a code-exchange challenge, password and refresh
// grants, password change and sign-out. Tokens are random and kept only as digests. Passwords are
// hashed on a small pool of threads of their own, never on the thread that serves requests, and
// failed attempts are throttled per account and per address.
class AuthService {
public:
    AuthService(BackendStore& store, AuthSettings settings, CodeMailer mailer, std::function<qint64()> nowMs);

    Answer sendCode(const QJsonObject& body);
    Answer verifyCode(const QJsonObject& body);
    // address: where the attempt comes from. The answer comes on the calling thread.
    QFuture<Answer> passwordGrant(const QJsonObject& body, const QString& address);
    Answer refreshGrant(const QJsonObject& body);
    Answer currentUser(const QString& accessToken);
    QFuture<Answer> setPassword(const QString& accessToken, const QJsonObject& body);
    Answer signOut(const QString& accessToken);

    // The user signed in with this access token, while it is valid.
    std::optional<QString> userOfToken(const QString& accessToken);

private:
    Answer issueSession(const UserRecord& user, const QString& sessionId);
    std::optional<SessionRecord> sessionOf(const QString& accessToken);

    BackendStore& store_;
    AuthSettings settings_;
    CodeMailer mailer_;
    std::function<qint64()> nowMs_;
    LoginThrottle throttle_;
    QObject replies_;      // where hashing results come back to (the serving thread)
    QThreadPool hashing_;  // last: waits for running hashes before the rest goes
};

// Lower-case, trimmed, and shaped like an address that can also name a file (no slash, no space).
std::optional<QString> normalisedEmail(const QJsonValue& value);

}  // namespace kavro::backend
