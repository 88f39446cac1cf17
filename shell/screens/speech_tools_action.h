#pragma once

#include <functional>

#include "speech/voice/voice_service_client.h"

namespace kavro {

class EditorScreen;
class SpeechToolsDialog;

// Opens the speech tools over the editor screen (window-modal, deleted once closed, its jobs
// cancelled with it): the local transcription with the installed engine, the voice studio on the
// signed-in session's voice service, both saving through the save dialog and the engine's
// no-replace move. The editor's backdrop is blurred while it is open.
SpeechToolsDialog* showSpeechToolsDialog(EditorScreen& screen, const VoiceServiceConfig& voiceService);

}  // namespace kavro
