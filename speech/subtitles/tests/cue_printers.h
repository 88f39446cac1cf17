/*
 * Gives GoogleTest its PrintTo overloads, each in the namespace of the printed type, where
 * argument-dependent lookup finds it.
 */
#pragma once

#include <QString>
#include <ostream>

#include "speech/subtitles/subtitle_cue.h"

// Readable values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kavro {
inline void PrintTo(const SubtitleCue& cue, std::ostream* out) {
    *out << '{' << cue.startMs << ", " << cue.endMs << ", \"" << cue.text.toStdString() << "\"}";
}
}  // namespace kavro
