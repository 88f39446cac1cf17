#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <cstdint>

#include "document/project_asset.h"

namespace kavro {

// Bound on a probe's run; past it ffprobe is killed and the probe fails with MediaToolTimeout.
inline constexpr int kProbeTimeoutMs = 20'000;

// What ffprobe's JSON says of a file.
struct ProbeFindings {
    std::int64_t durationMs = 0;
    bool hasVideo = false;
    bool hasAudio = false;
};

// Reads ffprobe's "-show_entries format=duration:stream=codec_type -of json" output. Refusals
// (FormatError): "Média illisible." for output that is not such JSON, "Durée non prise en charge." for
// a duration that is missing, not a number, not above 0 or above 216,000 s, "Aucune piste audio ou
// vidéo." without either kind of stream.
ProbeFindings readProbeOutput(const QByteArray& json);

// audio when there is sound and either no picture or an audio extension (an audio file with a cover
// picture stays audio); video otherwise.
ClipKind probedKind(const ProbeFindings& findings, const QString& path);

// Probes a file that is not a still image into a new media item (new id, label cut to 120
// characters, root folder). "Média illisible." also for a path that is not absolute and local, and for
// a failing ffprobe run.
QFuture<ProjectAsset> probeMediaFile(const QString& path, const QString& label);

// Whether ffprobe finds an audio stream; fails with "Média illisible." when it cannot read the file.
QFuture<bool> hasAudioStream(const QString& path);

// The label as a media item stores it: its first 120 UTF-16 units, never half a surrogate pair.
std::string mediaItemLabel(const QString& label);

}  // namespace kavro
