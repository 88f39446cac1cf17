#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace kavro {

struct AuthUser {
    QString id;
    QString email;
    QString emailConfirmedAt;  // empty while the address is unproven

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

// A signed-in session as the authentication routes answer it; its JSON text is what the session
// store keeps.
struct AuthSession {
    QString accessToken;
    QString refreshToken;
    qint64 expiresAt = 0;  // seconds since the epoch
    AuthUser user;

    friend bool operator==(const AuthSession&, const AuthSession&) = default;
};

AuthUser authUserFromJson(const QJsonObject& json);
QJsonObject authUserToJson(const AuthUser& user);
// Fails (std::invalid_argument) when a token or the user id is missing.
AuthSession authSessionFromJson(const QJsonObject& json);
QJsonObject authSessionToJson(const AuthSession& session);
std::optional<AuthSession> authSessionFromText(const QString& text);
QString authSessionToText(const AuthSession& session);

}  // namespace kavro
