#pragma once

#include <QHttpServer>
#include <QString>
#include <memory>

#include "backend/auth_service.h"
#include "backend/backend_store.h"
#include "backend/capture_download_area.h"
#include "backend/code_outbox.h"
#include "backend/connection_gate.h"
#include "backend/procedure_service.h"
#include "backend/voice/voice_backend.h"

namespace kavro::backend {

struct BackendOptions {
    QString dataFolder;
    QString publicKey;
    AuthSettings auth;
    ProcedureSettings procedures;
    GateLimits connections;
    // The clock of connection time-outs and lockouts (wall-clock time when none is given).
    std::function<qint64()> nowMs;
};

// The whole local backend: the store in the data folder, the services and their routes. It listens
// on 127.0.0.1 only. Later services add their routes to http().
class BackendServer {
public:
    explicit BackendServer(const BackendOptions& options);

    // The port it listens on (the chosen one when 0 is asked for), or 0 when it cannot listen.
    quint16 listen(quint16 port);
    // What stands between the port and the HTTP server, once listening.
    ConnectionGate* gate() { return gate_; }

    BackendStore& store() { return store_; }
    QHttpServer& http() { return http_; }
    const CodeOutbox& outbox() const { return outbox_; }
    const CaptureDownloadArea& captureDownloads() const { return captureDownloads_; }
    VoiceBackend& voice() { return *voice_; }

private:
    // First: the services below are built with them.
    std::function<qint64()> nowMs_;
    QString publicKey_;
    GateLimits gateLimits_;
    BackendStore store_;
    CodeOutbox outbox_;
    AuthService auth_;
    ProcedureService procedures_;
    CaptureDownloadArea captureDownloads_;
    QHttpServer http_;
    VoiceBackend* voice_;             // lives as long as http_
    ConnectionGate* gate_ = nullptr;  // owned by http_ once listening
};

}  // namespace kavro::backend
