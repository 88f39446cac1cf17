#pragma once

#include <QByteArray>
#include <QString>

namespace kavro::backend {

// Random bytes from the system's secure source, as unpadded base64url text.
QString randomToken(int bytes = 32);
// Six random decimal digits: the e-mail sign-in code.
QString randomCode();
// SHA-256 of the text: how tokens and codes are kept, so the database never holds them usable.
QByteArray digestOf(const QString& secret);

struct PasswordHash {
    QByteArray hash;
    QByteArray salt;
    int iterations = 0;
};

// PBKDF2-HMAC-SHA256 with a fresh 16-byte salt.
PasswordHash hashPassword(const QString& password);
bool passwordMatches(const QString& password, const PasswordHash& stored);
// A stored hash no password matches whose check costs what a real one costs: checked in place of a
// missing account's or a missing password's, so the time taken tells nothing.
PasswordHash decoyHash();

}  // namespace kavro::backend
