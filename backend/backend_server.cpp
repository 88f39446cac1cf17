/*
 * Builds the local backend from its options and opens its port. The constructor creates the store,
 * then the services that share it, then installs their routes on one HTTP server. listen() comes
 * afterwards and puts a gate in front of that server, with admission based on the public key and
 * on the tokens auth_ knows.
 */
#include "backend/backend_server.h"

#include <QDateTime>
#include <QDir>
#include <QHostAddress>
#include <QHttpServerResponse>
#include <memory>

#include "backend/http_api.h"
#include "backend/request_admission.h"
#include "backend/voice/voice_routes.h"

namespace kavro::backend {
namespace {

qint64 wallClockMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

// The callbacks set up here capture this, so the object must stay at its address. They and the
// services use nowMs_ rather than options.nowMs, which may be empty.
BackendServer::BackendServer(const BackendOptions& options)
    : nowMs_(options.nowMs ? options.nowMs : wallClockMs),
      publicKey_(options.publicKey),
      gateLimits_(options.connections),
      store_(options.dataFolder),
      outbox_(QDir(options.dataFolder).filePath("outbox")),
      auth_(
          store_, options.auth,
          [this](const QString& email, const QString& code) { outbox_.deliver(email, code); }, nowMs_),
      procedures_(store_, options.procedures, nowMs_),
      captureDownloads_(options.dataFolder) {
    installBackendRoutes(http_, auth_, procedures_, options.publicKey);
    // Each connection carries one request (see ConnectionGate): clients are told not to reuse it.
    http_.afterRequest([](QHttpServerResponse&& response) {
        response.setHeader("Connection", "close");
        return std::move(response);
    });
    captureDownloads_.installRoutes(http_);
    // The voice service answers the signed-in members of a workspace, like the hosted one.
    voice_ = &installVoiceService(http_, [this](const QString& token, const QString& workspaceId) {
        // The token is resolved first, and membership is then asked for the user it names.
        const auto user = auth_.userOfToken(token);
        if (!user) return VoiceCaller{VoiceAccess::badToken, {}};
        return VoiceCaller{
            store_.isMember(workspaceId, *user) ? VoiceAccess::allowed : VoiceAccess::notMember, *user};
    });
}

quint16 BackendServer::listen(quint16 port) {
    auto gate = std::make_unique<ConnectionGate>(
        gateLimits_,
        backendAdmission(publicKey_,
                         [this](const QString& token) { return auth_.userOfToken(token).has_value(); }),
        nowMs_);
    // On failure the unique_ptr deletes the gate and gate_ is left unchanged.
    if (!gate->listen(QHostAddress::LocalHost, port)) return 0;
    gate_ = gate.release();
    http_.bind(gate_);
    // When port 0 was asked for, the system picks one, so the download base can be set only after
    // this point.
    const quint16 chosen = gate_->serverPort();
    captureDownloads_.setPublicBase(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(chosen)));
    return chosen;
}

}  // namespace kavro::backend
