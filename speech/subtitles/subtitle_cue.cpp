/*
 * Holds what the transcript and SRT parsers share, namely strict integer reading and byte order
 * mark removal, along with the conversions of cues to JSON and to spans.
 */
#include "speech/subtitles/subtitle_cue.h"

#include "document/checked_math.h"

namespace kavro {

nlohmann::ordered_json cueToJson(const SubtitleCue& cue) {
    nlohmann::ordered_json json;
    json["startMs"] = cue.startMs;
    json["endMs"] = cue.endMs;
    json["text"] = cue.text.toStdString();
    return json;
}

std::vector<SubtitleSpan> subtitleSpansOf(const std::vector<SubtitleCue>& cues) {
    std::vector<SubtitleSpan> spans;
    spans.reserve(cues.size());
    for (const auto& cue : cues) spans.push_back({cue.startMs, cue.endMs, cue.text.toStdString()});
    return spans;
}

std::optional<std::int64_t> readDecimalInteger(QStringView text, bool signAllowed) {
    bool negative = false;
    if (signAllowed && !text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // Also refuses a lone sign, which would otherwise read as 0.
    if (text.isEmpty()) return std::nullopt;
    std::optional<std::int64_t> value = 0;
    for (const QChar c : text) {
        // Comparing with the ASCII range refuses other Unicode digits, such as Arabic ones.
        if (c < u'0' || c > u'9') return std::nullopt;
        const std::int64_t digit = c.unicode() - u'0';
        // Built downwards so that the most negative value fits as well.
        std::int64_t scaled = 0;
        if (__builtin_mul_overflow(*value, 10, &scaled)) return std::nullopt;
        value = checkedSub(scaled, digit);
        if (!value) return std::nullopt;
    }
    if (negative) return value;
    // "42" was built as 0, -4, -42 and is negated here. INT64_MIN has no positive counterpart, so
    // "9223372036854775808" gives nothing, while the same digits after a minus sign are read.
    return *value == INT64_MIN ? std::nullopt : std::optional<std::int64_t>(-*value);
}

QStringView withoutByteOrderMark(QStringView text) {
    return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
}

}  // namespace kavro
