/*
 * Makes random tokens and codes, digests them for storage, and hashes and checks passwords. A
 * PasswordHash carries its own salt and iteration count, so passwordMatches can repeat the
 * derivation that hashPassword made. Tokens get a plain digest, while passwords go through the
 * deliberately slow derive().
 */
#include "backend/secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace kavro::backend {
namespace {

constexpr int kIterations = 120000;
constexpr int kHashBytes = 32;

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kHashBytes);
}

// Compares every byte so the time taken says nothing about where two digests differ.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace

QString randomToken(int bytes) {
    return QString::fromLatin1(
        randomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomCode() {
    // The bound is exclusive, so values run from 0 to 999999, and 42 becomes 000042.
    return QString::number(QRandomGenerator::system()->bounded(1000000)).rightJustified(6, '0');
}

QByteArray digestOf(const QString& secret) {
    return QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256);
}

PasswordHash hashPassword(const QString& password) {
    const QByteArray salt = randomBytes(16);
    return PasswordHash{derive(password, salt, kIterations), salt, kIterations};
}

bool passwordMatches(const QString& password, const PasswordHash& stored) {
    // An account without a password has an empty hash, which must match nothing.
    if (stored.hash.isEmpty() || stored.iterations <= 0) {
        return false;
    }
    // The stored count is used, so raising kIterations leaves older hashes valid; changing
    // kHashBytes would not.
    return sameBytes(derive(password, stored.salt, stored.iterations), stored.hash);
}

PasswordHash decoyHash() {
    // The hash has full length and the count is kIterations, so passwordMatches does not return
    // early but runs the whole derivation.
    return PasswordHash{QByteArray(kHashBytes, '\0'), QByteArray(16, '\0'), kIterations};
}

}  // namespace kavro::backend
