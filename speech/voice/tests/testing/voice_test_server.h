/*
 * Runs the voice backend inside the test process over real HTTP, with a caller check that knows
 * one token and one workspace, and records the requests so that tests can inspect them.
 */
#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QUrl>
#include <memory>

#include "backend/voice/voice_backend.h"
#include "backend/voice/voice_routes.h"

namespace kavro::testing {

inline constexpr char kGoodToken[] = "token-of-ana";
inline constexpr char kWorkspace[] = "ws-ana";

// The voice routes on a loopback server of the test's own, for a user with one workspace.
class VoiceTestServer {
public:
    VoiceTestServer()
        : voice(backend::installVoiceService(http, [](const QString& token, const QString& workspace) {
              if (token != kGoodToken) return backend::VoiceCaller{backend::VoiceAccess::badToken, {}};
              return backend::VoiceCaller{
                  workspace == kWorkspace ? backend::VoiceAccess::allowed : backend::VoiceAccess::notMember,
                  "ana"};
          })) {
        voice.setRecording(true);
        // Port 0 lets the system pick a free port, which address() then reports.
        port = http.listen(QHostAddress::LocalHost, 0);
    }

    QUrl address() const { return QUrl(QString("http://127.0.0.1:%1").arg(port)); }

    QHttpServer http;
    // Bound to what installVoiceService makes on http, so http must stay declared first.
    backend::VoiceBackend& voice;
    quint16 port = 0;
};

}  // namespace kavro::testing
