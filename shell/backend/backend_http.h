#pragma once

#include <QByteArray>
#include <QFuture>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include "shell/backend/backend_client_config.h"

namespace kavro {

// Which service answers, so its errors get their own type.
enum class BackendService { auth, procedures };

// JSON requests to the backend with the headers every request carries. Each request has a transfer
// timeout; redirects are not followed; TLS errors fail the request (nothing turns verification off).
// Neither bodies nor the Authorization header are logged.
class BackendHttp {
public:
    explicit BackendHttp(BackendClientConfig config);

    // Resolves to the decoded JSON answer (null for an empty one); fails with TransportError,
    // AuthError, ProcedureError or VersionConflictError.
    QFuture<QJsonValue> send(const QByteArray& verb, const QUrl& address, const QJsonValue& body,
                             const QString& bearer, BackendService service);
    // The same with a body that is already JSON text (large documents are not re-encoded).
    QFuture<QJsonValue> sendEncoded(const QByteArray& verb, const QUrl& address, const QByteArray& body,
                                    const QString& bearer, BackendService service);

    const BackendClientConfig& config() const { return config_; }

private:
    BackendClientConfig config_;
    QNetworkAccessManager network_;
};

}  // namespace kavro
