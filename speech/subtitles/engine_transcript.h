#pragma once

#include <QStringView>
#include <vector>

#include "speech/subtitles/subtitle_cue.h"

namespace kavro {

// The engine's transcript ("start TAB end TAB text" per line) as cues: each segment's text re-wrapped
// into lines of at most 84 characters, its time shared among them by length. Segments that are empty
// or run backwards are skipped. A line without exactly three fields, or with a time that is not a
// whole number: FormatError "Transcription invalide."; a cue shorter than 34 ms or longer than 500
// characters: FormatError "Segment trop court ou trop long.". Either refuses the whole transcript.
std::vector<SubtitleCue> parseEngineTranscript(QStringView transcript);

// The words of `text` gathered into lines of at most `width` characters (a longer word alone).
std::vector<QString> wrapWords(QStringView text, qsizetype width);

}  // namespace kavro
