#pragma once

#include <QByteArray>
#include <QFuture>
#include <QMap>
#include <QString>
#include <cstdint>

#include "document/timeline_document.h"

namespace kavro {

inline constexpr int kCompositionWidth = 1920;
inline constexpr int kCompositionHeight = 1080;

// The visible clips at `timeMs` (no audio, no hidden track), by track then by position, later on
// top, drawn on transparency into a 1920 × 1080 PNG with the export's transform, mask, opacity and
// grade. Video and image frames are read through the thumbnail extractor; text in the montage font.
// Refusals (FormatError): "Reliez les médias avant la capture." for a clip whose media has no path,
// "Capture PNG impossible." when the image cannot be encoded; a frame that cannot be read fails as
// the extractor does.
QFuture<QByteArray> renderCompositionPng(const TimelineDocument& document,
                                         const QMap<QString, QString>& assetPaths, std::int64_t timeMs);

}  // namespace kavro
