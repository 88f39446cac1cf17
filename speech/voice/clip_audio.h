#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "document/timeline_clip.h"
#include "speech/voice/async_task.h"
#include "speech/voice/voice_editor.h"

namespace kavro {

// The clip's asset id, source span, media path and the file's size and modification time, joined
// by ":". Another file at the same path changes it.
std::string clipFingerprint(const TimelineClip& clip, const QString& mediaPath);

// The ffmpeg arguments that cut the span of the media input to 32 kHz stereo 16-bit PCM.
QStringList clipAudioArguments(const TimelineClip& clip, const QString& mediaInput, const QString& output);

// Cuts the clip's source span from its media into "kavro-voice-<µs since the epoch>.wav" in the
// folder and yields its path. FormatErrors: a span outside 0 ≤ start < end ≤ start + 5 min, or no
// usable audio (the partial output is deleted). The media is handed to ffmpeg as a "file:" input, so
// no file name can read as an option or a protocol.
Async<QString> extractClipAudio(VoiceMediaTools& tools, TimelineClip clip, QString mediaPath, QString folder);

}  // namespace kavro
