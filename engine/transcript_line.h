#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavro::engine {

// One line of the transcript file: "start TAB end TAB text CR LF", times in ms from the start of
// the audio. TAB, LF and CR inside the text become spaces so the line stays one record. Nothing
// (no line) for a segment that is empty in time or in text.
std::optional<std::string> transcriptLine(int64_t startMs, int64_t endMs, std::string_view text);

}  // namespace kavro::engine
