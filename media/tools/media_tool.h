#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

// Path of "ffmpeg" or "ffprobe": the copy shipped in runtime/ffmpeg/bin beside the executable when it
// exists, else the bare name for the search path. Looked up afresh at every run; any other name is a
// programming error (std::invalid_argument "Outil média inconnu.").
QString resolveMediaTool(const QString& name);

// The arguments every run of the tool begins with.
QStringList ffmpegCommonArguments();   // "-nostdin", "-v", "error"
QStringList ffprobeCommonArguments();  // "-v", "error"

}  // namespace kavro
