#include "backend/backend_server.h"

#include <QDateTime>
#include <QDir>
#include <QHostAddress>

#include "backend/http_api.h"
#include "backend/voice/voice_routes.h"

namespace kavro::backend {
namespace {

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

BackendServer::BackendServer(const BackendOptions& options)
    : store_(options.dataFolder),
      outbox_(QDir(options.dataFolder).filePath("outbox")),
      auth_(
          store_, options.auth,
          [this](const QString& email, const QString& code) { outbox_.deliver(email, code); }, nowMs),
      procedures_(store_, options.procedures, nowMs),
      captureDownloads_(options.dataFolder) {
    installBackendRoutes(http_, auth_, procedures_, options.publicKey);
    captureDownloads_.installRoutes(http_);
    // The voice service answers the signed-in members of a workspace, like the hosted one.
    voice_ = &installVoiceService(http_, [this](const QString& token, const QString& workspaceId) {
        const auto user = auth_.userOfToken(token);
        if (!user) return VoiceCaller{VoiceAccess::badToken, {}};
        return VoiceCaller{
            store_.isMember(workspaceId, *user) ? VoiceAccess::allowed : VoiceAccess::notMember, *user};
    });
}

quint16 BackendServer::listen(quint16 port) {
    const quint16 chosen = http_.listen(QHostAddress::LocalHost, port);
    captureDownloads_.setPublicBase(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(chosen)));
    return chosen;
}

}  // namespace kavro::backend
