#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "document/json_fields.h"
#include "document/timeline_clip.h"
#include "speech/voice/async_task.h"
#include "speech/voice/voice_editor.h"
#include "speech/voice/voice_service_client.h"

namespace kavro {

// Answers whether the job still wants the step's outcome (no cancel or newer start meanwhile).
using StillWanted = std::function<bool()>;

// Cuts the clip's source span to a temporary WAV in `temporaryFolder` and uploads it as a new import
// of the service, reporting the upload's progress (0..1). The temporary audio is deleted however the
// step ends. Yields the new import, or nothing when the job no longer wants it once the audio is cut.
Async<std::optional<Json>> uploadClipAudio(VoiceMediaTools& tools, VoiceServiceClient& client,
                                           TimelineClip clip, QString mediaPath, QString temporaryFolder,
                                           StillWanted stillWanted, std::function<void(double)> onProgress);

// Polls the job once a second until it is no longer active and yields its last state; every answer
// on the way goes to `onPolled`. Refuses with "Le traitement continue côté Tembrin…" after 30
// minutes; yields nothing as soon as the job no longer wants it.
Async<std::optional<Json>> awaitSettledVoiceJob(VoiceServiceClient& client, VoiceClock& clock, Json job,
                                                StillWanted stillWanted,
                                                std::function<void(const Json&)> onPolled);

}  // namespace kavro
