/*
 * Converts sessions and users between structs, JSON objects and compact text. Reading runs from
 * text to document to object to struct, and writing runs the same steps backwards.
 * authSessionFromJson is the only gate for completeness: it throws, and the text reader turns that
 * into an empty result.
 */
#include "shell/backend/auth_session.h"

#include <QJsonDocument>
#include <stdexcept>

#include "platform/protocol/auth_wire.h"

namespace kavro {

using namespace kavro::wire;

AuthUser authUserFromJson(const QJsonObject& json) {
    return AuthUser{json[kUserId].toString(), json[kEmail].toString(), json[kEmailConfirmedAt].toString()};
}

QJsonObject authUserToJson(const AuthUser& user) {
    QJsonObject json{{kUserId, user.id}, {kEmail, user.email}};
    // An empty confirmation date is written as JSON null, which toString() reads back as empty, so
    // the round trip keeps "unproven".
    json[kEmailConfirmedAt] =
        user.emailConfirmedAt.isEmpty() ? QJsonValue() : QJsonValue(user.emailConfirmedAt);
    return json;
}

AuthSession authSessionFromJson(const QJsonObject& json) {
    AuthSession session{json[kAccessToken].toString(), json[kRefreshToken].toString(),
                        json[kExpiresAt].toInteger(), authUserFromJson(json[kUser].toObject())};
    // Only these three are required. A missing expiry reads as 0 and a missing e-mail as an empty
    // string, and both pass.
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.user.id.isEmpty()) {
        throw std::invalid_argument("incomplete session");
    }
    return session;
}

QJsonObject authSessionToJson(const AuthSession& session) {
    return QJsonObject{{kAccessToken, session.accessToken},
                       {kTokenType, "bearer"},
                       {kExpiresAt, session.expiresAt},
                       {kRefreshToken, session.refreshToken},
                       {kUser, authUserToJson(session.user)}};
}

std::optional<AuthSession> authSessionFromText(const QString& text) {
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
    // Text that does not parse gives a null document, so it ends here just as a JSON array does.
    if (!json.isObject()) {
        return std::nullopt;
    }
    try {
        return authSessionFromJson(json.object());
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

QString authSessionToText(const AuthSession& session) {
    return QString::fromUtf8(QJsonDocument(authSessionToJson(session)).toJson(QJsonDocument::Compact));
}

}  // namespace kavro
