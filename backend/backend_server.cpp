#include "backend/backend_server.h"

#include <QDateTime>
#include <QDir>
#include <QHostAddress>

#include "backend/http_api.h"

namespace kavro::backend {
namespace {

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

BackendServer::BackendServer(const BackendOptions& options)
    : store_(options.dataFolder),
      outbox_(QDir(options.dataFolder).filePath("outbox")),
      auth_(store_, options.auth,
            [this](const QString& email, const QString& code) { outbox_.deliver(email, code); }, nowMs),
      procedures_(store_, options.procedures, nowMs) {
    installBackendRoutes(http_, auth_, procedures_, options.publicKey);
}

quint16 BackendServer::listen(quint16 port) { return http_.listen(QHostAddress::LocalHost, port); }

}  // namespace kavro::backend
