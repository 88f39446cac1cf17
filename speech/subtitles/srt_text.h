#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "speech/subtitles/subtitle_cue.h"

namespace kavro {

// SRT text typed or corrected by the user, as cues in block order (never empty). The cue numbers are
// not read. FormatError "Sous-titre incomplet." for a block without a timestamp line or text,
// "Horodatage invalide." for a bad timestamp, "Sous-titres invalides ou superposés." for a cue
// shorter than 34 ms, a text of more than 500 characters or a start before the previous cue's.
std::vector<SubtitleCue> parseSrtCues(QStringView text);

// "HH:MM:SS,mmm" (or "." before the milliseconds; hours unbounded) as ms; FormatError
// "Horodatage invalide." for any other shape, minutes or seconds past 59, or a value beyond 64 bits.
std::int64_t parseSrtTimestamp(QStringView text);

// "HH:MM:SS,mmm" with at least two hour digits; `ms` is at least 0.
QString formatSrtTimestamp(std::int64_t ms);

// Numbered blocks "n", "start --> end", text, separated by one empty line, LF line ends; "" for no cues.
QString formatSrtText(const std::vector<SubtitleCue>& cues);

}  // namespace kavro
