#pragma once

#include <QByteArray>
#include <QJsonArray>

namespace kavro::backend {

// Length in ms of a 16-bit PCM WAV file (its data chunk over its byte rate); 0 when it is not one.
qint64 wavDurationMs(const QByteArray& wav);

// A 440 Hz tone of that length: 16-bit mono PCM at 32 kHz, the voice service's result audio.
QByteArray toneWav(qint64 durationMs);

// SRT text of translation units ({"start", "end"} in seconds, "text").
QByteArray unitsToSrt(const QJsonArray& units);

}  // namespace kavro::backend
