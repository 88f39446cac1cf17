#pragma once

#include "speech/voice/voice_editor.h"

namespace kavro {

// ffmpeg through the media tools' runner (argument list, no shell, output never shown).
class ProcessVoiceMediaTools : public VoiceMediaTools {
public:
    Async<int> runFfmpeg(QStringList arguments) override;
};

// The monotonic clock and the event loop's timers.
class SteadyVoiceClock : public VoiceClock {
public:
    qint64 nowMs() const override;
    Async<void> sleep(int ms) override;
};

// The temporary and documents folders of the platform.
VoiceFolders standardVoiceFolders();

}  // namespace kavro
