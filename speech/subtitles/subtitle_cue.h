#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "document/edit/subtitle_insertion.h"

namespace kavro {

// One subtitle: times in ms from the start of the transcribed span. Text of cues read from SRT may
// hold line breaks.
struct SubtitleCue {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    QString text;

    bool operator==(const SubtitleCue&) const = default;
};

inline constexpr std::int64_t kMinCueMs = 34;
// Counted in UTF-16 code units.
inline constexpr qsizetype kMaxCueText = 500;

// {"startMs", "endMs", "text"}, in this order.
nlohmann::ordered_json cueToJson(const SubtitleCue& cue);

// The cues as the montage's subtitle insertion takes them, text in UTF-8.
std::vector<SubtitleSpan> subtitleSpansOf(const std::vector<SubtitleCue>& cues);

// A decimal integer of ASCII digits, with an optional sign when `signAllowed`; nothing for any
// other text or a value beyond 64 bits.
std::optional<std::int64_t> readDecimalInteger(QStringView text, bool signAllowed);

// The text without a leading byte order mark.
QStringView withoutByteOrderMark(QStringView text);

}  // namespace kavro
