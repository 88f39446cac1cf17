#pragma once

#include <QByteArray>
#include <QJsonArray>

namespace kavro::backend {

// The largest audio the voice service takes in one import.
inline constexpr qint64 kMaxVoiceUploadBytes = 41'943'040;
// The longest result audio it makes: a tone of that length is no larger than the largest upload.
inline constexpr qint64 kMaxToneMs = (kMaxVoiceUploadBytes - 44) / 64;

// Length in ms of the 16-bit PCM samples a WAV file holds, from the bytes present (a data size
// claimed past the end counts for nothing) over a byte rate that agrees with the sample rate and
// channels; 0 when it is not such a file.
qint64 wavDurationMs(const QByteArray& wav);

// A 440 Hz tone of that length, cut to kMaxToneMs: 16-bit mono PCM at 32 kHz, the voice service's
// result audio.
QByteArray toneWav(qint64 durationMs);

// SRT text of translation units ({"start", "end"} in seconds, "text").
QByteArray unitsToSrt(const QJsonArray& units);

}  // namespace kavro::backend
