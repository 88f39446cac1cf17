#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace kavro::wire {

// The code-exchange challenge of a verifier: unpadded base64url of its SHA-256.
inline QByteArray codeChallengeOf(const QString& verifier) {
    return QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

}  // namespace kavro::wire
