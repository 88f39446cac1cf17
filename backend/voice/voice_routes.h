#pragma once

#include "backend/voice/voice_backend.h"

class QHttpServer;

namespace kavro::backend {

// The address of the voice service below the backend's base address.
inline constexpr char kVoiceServicePrefix[] = "/functions/v1/tembrin";

// Registers the voice service's routes under kVoiceServicePrefix; `voice` answers them.
void installVoiceRoutes(QHttpServer& server, VoiceBackend& voice);

// The voice service for that server: a VoiceBackend that lives as long as the server, with its
// routes registered, and the server's request dumps kept out of the log. The one call a backend needs.
VoiceBackend& installVoiceService(QHttpServer& server, VoiceAccessCheck access);

}  // namespace kavro::backend
