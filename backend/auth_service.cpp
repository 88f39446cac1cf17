/*
 * Answers the authentication routes by turning JSON bodies and access tokens into store reads,
 * store writes and an Answer. Signing in by code, signing in by password and refreshing end in
 * issueSession, which writes one session row and returns the token pair. Later requests go from
 * the access token through sessionOf to a user id. Password work leaves for the hashing pool and
 * continues in the context of replies_, so the store and the throttle are used on the serving
 * thread.
 */
#include "backend/auth_service.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <QtConcurrent>
#include <algorithm>

#include "backend/secrets.h"
#include "platform/protocol/auth_wire.h"
#include "platform/protocol/code_challenge.h"

namespace kavro::backend {
namespace {

using namespace kavro::wire;

Answer badToken() { return failure(401, kBadJwt, "invalid or expired access token"); }
Answer codeRefused() { return failure(403, kOtpExpired, "token has expired or is invalid"); }
Answer badCredentials() { return failure(400, kInvalidCredentials, "Invalid login credentials"); }
Answer tooManyAttempts(qint64 waitMs) {
    // Rounds up so that the client is not told to retry too early: 1500 ms gives 2 s, and 1 ms
    // gives 1 s rather than 0.
    return failure(429, "over_request_rate_limit",
                   QString("too many failed sign-ins; retry in %1 s").arg((waitMs + 999) / 1000));
}

QString isoTime(qint64 ms) {
    return ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs) : QString();
}

QJsonObject userJson(const UserRecord& user) {
    QJsonObject json{{kUserId, user.id}, {kEmail, user.email}};
    json[kEmailConfirmedAt] = user.emailConfirmedAtMs > 0 ? QJsonValue(isoTime(user.emailConfirmedAtMs))
                                                          : QJsonValue(QJsonValue::Null);
    return json;
}

PasswordHash storedHash(const UserRecord& user) { return {user.passwordHash, user.salt, user.iterations}; }

// Hashing gets at most half the machine, so requests that need none keep being served.
int hashingThreads() { return std::max(1, QThread::idealThreadCount() / 2); }

}  // namespace

std::optional<QString> normalisedEmail(const QJsonValue& value) {
    static const QRegularExpression shape("^[a-z0-9._%+-]+@[a-z0-9.-]+$");
    const QString email = value.toString().trimmed().toLower();
    if (email.size() > 254 || !shape.match(email).hasMatch()) {
        return std::nullopt;
    }
    return email;
}

// throttle_ takes the member nowMs_, not the parameter, which has been moved from by then. This
// relies on nowMs_ being declared before throttle_.
AuthService::AuthService(BackendStore& store, AuthSettings settings, CodeMailer mailer,
                         std::function<qint64()> nowMs)
    : store_(store),
      settings_(settings),
      mailer_(std::move(mailer)),
      nowMs_(std::move(nowMs)),
      throttle_(settings.passwords, nowMs_) {
    hashing_.setMaxThreadCount(hashingThreads());
}

Answer AuthService::sendCode(const QJsonObject& body) {
    const auto email = normalisedEmail(body[kEmail]);
    const QByteArray challenge = body[kCodeChallenge].toString().toLatin1();
    if (!email || challenge.isEmpty()) {
        return failure(400, kValidationFailed, "an e-mail address and a code challenge are required");
    }
    const qint64 now = nowMs_();
    // With the default of 60000 ms, a request 59999 ms after the last code is refused and one at
    // 60000 ms passes.
    if (const auto earlier = store_.code(*email);
        earlier && now - earlier->sentAtMs < settings_.resendIntervalMs) {
        return failure(429, kEmailRateLimit, "a code was sent to this address a moment ago");
    }
    // Unknown addresses get the same answer and nothing is sent, so the route does not tell who has an
    // account.
    if (!store_.userByEmail(*email)) {
        return ok(QJsonObject{});
    }
    const QString code = randomCode();
    // Replaces an earlier code for the address and starts its attempts at 0. The code itself goes
    // to the mailer; the row holds its digest.
    store_.putCode(*email, CodeRecord{digestOf(code), challenge, now + settings_.codeLifetimeMs, now, 0});
    mailer_(*email, code);
    return ok(QJsonObject{});
}

Answer AuthService::verifyCode(const QJsonObject& body) {
    const auto email = normalisedEmail(body[kEmail]);
    if (!email || body[kType].toString() != kEmailType) {
        return failure(400, kValidationFailed, "an e-mail address and the type email are required");
    }
    const auto code = store_.code(*email);
    // With the default limit of 5, the fifth wrong try is still checked; from then on even the
    // right code is refused until a new one is sent.
    if (!code || code->expiresAtMs <= nowMs_() || code->attempts >= settings_.maxCodeAttempts) {
        return codeRefused();
    }
    const bool codeMatches = digestOf(body[kToken].toString().trimmed()) == code->codeHash;
    // The verifier ties the code to the client that sent the challenge in sendCode: the code alone
    // does not open a session.
    const bool verifierMatches = codeChallengeOf(body[kCodeVerifier].toString()) == code->challenge;
    if (!codeMatches || !verifierMatches) {
        store_.countFailedAttempt(*email);
        return codeRefused();
    }
    store_.deleteCode(*email);
    const auto user = store_.userByEmail(*email);
    if (!user) {
        return codeRefused();
    }
    store_.confirmEmail(user->id, nowMs_());
    // The user is read again after confirmEmail, so the answer carries the confirmation time.
    return issueSession(*store_.userById(user->id), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

QFuture<Answer> AuthService::passwordGrant(const QJsonObject& body, const QString& address) {
    const auto email = normalisedEmail(body[kEmail]);
    const QString account = email.value_or(QString());
    // Checked before hashing, so a throttled attempt costs no pool time. Malformed addresses are
    // counted together under an empty account name.
    if (const qint64 wait = throttle_.waitBeforeTrying(account, address); wait > 0) {
        return QtFuture::makeReadyFuture(tooManyAttempts(wait));
    }
    const auto user = email ? store_.userByEmail(*email) : std::nullopt;
    const bool hasPassword = user && !user->passwordHash.isEmpty();
    // An unknown account, or one without a password, is checked against a decoy, so it goes
    // through the same hashing step as a real one.
    const PasswordHash stored = hasPassword ? storedHash(*user) : decoyHash();
    const QString password = body[kPassword].toString();
    // The worker gets copies and does not touch the store, whose SQLite connection belongs to the
    // thread that opened it.
    return QtConcurrent::run(&hashing_, [password, stored] { return passwordMatches(password, stored); })
        .then(&replies_, [this, user, account, address, hasPassword](bool matches) {
            // hasPassword is tested too, because a match with the decoy must not sign anyone in.
            if (!hasPassword || !matches) {
                throttle_.recordFailure(account, address);
                return badCredentials();
            }
            throttle_.recordSuccess(account);
            return issueSession(*user, QUuid::createUuid().toString(QUuid::WithoutBraces));
        });
}

Answer AuthService::refreshGrant(const QJsonObject& body) {
    const QString refreshToken = body[kRefreshToken].toString();
    const auto session =
        refreshToken.isEmpty() ? std::nullopt : store_.sessionByRefresh(digestOf(refreshToken));
    const auto user = session ? store_.userById(session->userId) : std::nullopt;
    // A user is found only through a session, so this test also covers an empty or unknown token.
    // The access token's expiry plays no part: a lapsed session can still be renewed.
    if (!user) {
        return failure(400, kSessionNotFound, "refresh token not found");
    }
    // The same session id keeps one row: the old refresh and access tokens stop working.
    return issueSession(*user, session->id);
}

Answer AuthService::currentUser(const QString& accessToken) {
    const auto userId = userOfToken(accessToken);
    const auto user = userId ? store_.userById(*userId) : std::nullopt;
    return user ? ok(userJson(*user)) : badToken();
}

QFuture<Answer> AuthService::setPassword(const QString& accessToken, const QJsonObject& body) {
    const auto userId = userOfToken(accessToken);
    if (!userId) {
        return QtFuture::makeReadyFuture(badToken());
    }
    const QString password = body[kPassword].toString();
    if (password.size() < kMinimumPasswordLength) {
        return QtFuture::makeReadyFuture(failure(422, kWeakPassword, "password is too short"));
    }
    return QtConcurrent::run(&hashing_, [password] { return hashPassword(password); })
        .then(&replies_, [this, userId](const PasswordHash& hash) {
            store_.setPassword(*userId, hash.hash, hash.salt, hash.iterations);
            // If the user is gone, the update changes no row and this lookup turns the reply into
            // a 401.
            const auto user = store_.userById(*userId);
            return user ? ok(userJson(*user)) : badToken();
        });
}

Answer AuthService::signOut(const QString& accessToken) {
    const auto session = sessionOf(accessToken);
    if (!session) {
        return badToken();
    }
    // Both digests sit in this row, so the refresh token ends together with the access token.
    store_.deleteSession(session->id);
    return Answer{204, QJsonValue(), {}};
}

std::optional<QString> AuthService::userOfToken(const QString& accessToken) {
    const auto session = sessionOf(accessToken);
    return session ? std::optional(session->userId) : std::nullopt;
}

std::optional<SessionRecord> AuthService::sessionOf(const QString& accessToken) {
    if (accessToken.isEmpty()) {
        return std::nullopt;
    }
    return store_.sessionByAccess(digestOf(accessToken), nowMs_());
}

// The plain tokens leave in this answer, while the store gets their digests. Expiry is stored in
// milliseconds and sent in seconds: the default 3600000 becomes an expires-in of 3600.
Answer AuthService::issueSession(const UserRecord& user, const QString& sessionId) {
    const QString accessToken = randomToken();
    const QString refreshToken = randomToken();
    const qint64 expiresAtMs = nowMs_() + settings_.accessLifetimeMs;
    store_.putSession(sessionId, user.id, digestOf(accessToken), expiresAtMs, digestOf(refreshToken));
    return ok(QJsonObject{{kAccessToken, accessToken},
                          {kTokenType, "bearer"},
                          {kExpiresIn, settings_.accessLifetimeMs / 1000},
                          {kExpiresAt, expiresAtMs / 1000},
                          {kRefreshToken, refreshToken},
                          {kUser, userJson(user)}});
}

}  // namespace kavro::backend
