/*
 * Builds one transcript record from a segment's times and text, swapping each separator byte for
 * one space so the text keeps its length.
 */
#include "engine/transcript_line.h"

namespace kavro::engine {

std::optional<std::string> transcriptLine(int64_t startMs, int64_t endMs, std::string_view text) {
    if (endMs <= startMs || text.empty()) return std::nullopt;
    std::string line = std::to_string(startMs) + '\t' + std::to_string(endMs) + '\t';
    for (const char c : text) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    line += "\r\n";
    return line;
}

}  // namespace kavro::engine
