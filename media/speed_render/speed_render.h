#pragma once

#include <QFuture>
#include <QString>

#include "document/timeline_clip.h"

namespace kavro {

// "derived-media" in the per-user application data folder: where speed renders are kept.
QString defaultDerivedMediaFolder();

// Renders the clip's used span of `sourcePath` at `speed` into a new file "speed-<uuid>.mp4" (".m4a"
// for an audio clip) in `derivedFolder`, made with its parents when missing; gives the new file's
// path. Refusals (FormatError): "Vitesse invalide." for a speed that is not finite or outside
// 0.25..4, "Analyse du média impossible." when the source cannot be probed, "Préparation du média
// impossible." when ffmpeg fails or the folder cannot be made. A render that fails later leaves
// nothing half-written under the new name.
QFuture<QString> renderSpeedMedia(const TimelineClip& clip, double speed, const QString& sourcePath,
                                  const QString& derivedFolder = defaultDerivedMediaFolder());

}  // namespace kavro
