#pragma once

class QHttpServer;

namespace kavro::backend {

class VoiceBackend;

// The address of the voice service below the backend's base address.
inline constexpr char kVoiceServicePrefix[] = "/functions/v1/tembrin";

// Registers the voice service's routes under kVoiceServicePrefix; `voice` answers them.
void installVoiceRoutes(QHttpServer& server, VoiceBackend& voice);

}  // namespace kavro::backend
