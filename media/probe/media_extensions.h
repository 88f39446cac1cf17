#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "document/clip_kind.h"

namespace kavro {

// Extensions by kind, in their fixed order; compared in lower case.
const QStringList& videoExtensions();  // mp4 mov mkv avi webm
const QStringList& audioExtensions();  // mp3 wav aac m4a flac ogg opus
const QStringList& imageExtensions();  // png jpg jpeg webp bmp
// All 17, video then audio then image: what an import accepts.
const QStringList& acceptedMediaExtensions();

// The lower-case text after the last "." of the file name; empty without one.
QString mediaExtensionOf(const QString& path);

// audio, else image, else video for an accepted extension; none for any other.
std::optional<ClipKind> mediaKindForExtension(const QString& extension);

// The row a picker for a file of that kind filters on: audio, image, or video for anything else.
const QStringList& extensionsForKind(ClipKind kind);

}  // namespace kavro
