/*
 * Turns tab-separated transcript lines into cues: readSegment parses a line, wrapWords breaks its
 * text, and appendCues shares the segment's time among the pieces. Cut points come from a running
 * character count, so within a segment each cue starts exactly where the previous one ends. A
 * FormatError anywhere discards the cues already gathered.
 */
#include "speech/subtitles/engine_transcript.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "document/format_error.h"

namespace kavro {
namespace {

constexpr qsizetype kLineWidth = 84;

struct Segment {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    QString text;
};

std::optional<Segment> readSegment(QStringView line) {
    const auto fields = line.split(u'\t');
    if (fields.size() != 3) throw FormatError("Transcription invalide.");
    const auto start = readDecimalInteger(fields[0], true);
    const auto end = readDecimalInteger(fields[1], true);
    if (!start || !end) throw FormatError("Transcription invalide.");
    QString text = fields[2].trimmed().toString();
    // Malformed fields have thrown by now, so only well-formed lines are skipped quietly.
    if (*start < 0 || *start >= *end || text.isEmpty()) return std::nullopt;
    return Segment{*start, *end, std::move(text)};
}

// start + round(duration × part / total), halves away from zero; never past the segment's end.
std::int64_t shareOf(const Segment& segment, qsizetype part, qsizetype total) {
    if (part == total) return segment.endMs;
    const std::int64_t duration = segment.endMs - segment.startMs;
    // The product is taken in floating point because a duration near the 64-bit limit times a
    // character count would overflow an integer.
    const long double exact = static_cast<long double>(duration) * part / total;
    const long double offset = std::clamp(std::round(exact), 0.0L, static_cast<long double>(duration));
    return segment.startMs + static_cast<std::int64_t>(offset);
}

void appendCues(const Segment& segment, std::vector<SubtitleCue>& cues) {
    const std::vector<QString> lines = wrapWords(segment.text, kLineWidth);
    qsizetype total = 0;
    // Spaces dropped at the wraps are not counted: two words of 50 characters give 100, not 101,
    // so the cut falls exactly halfway.
    for (const auto& line : lines) total += line.size();
    qsizetype before = 0;
    for (const auto& line : lines) {
        SubtitleCue cue{shareOf(segment, before, total), shareOf(segment, before + line.size(), total), line};
        before += line.size();
        if (cue.endMs - cue.startMs < kMinCueMs || cue.text.size() > kMaxCueText) {
            throw FormatError("Segment trop court ou trop long.");
        }
        cues.push_back(std::move(cue));
    }
}

}  // namespace

std::vector<QString> wrapWords(QStringView text, qsizetype width) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    std::vector<QString> lines;
    QString current;
    for (const auto& word : text.toString().split(whiteSpace, Qt::SkipEmptyParts)) {
        // The 1 is the joining space: words of 41 and 42 characters make 84 and still fit a width
        // of 84. The isEmpty test keeps an overlong first word from pushing an empty line.
        if (!current.isEmpty() && current.size() + 1 + word.size() > width) {
            lines.push_back(std::exchange(current, QString()));
        }
        if (!current.isEmpty()) current += u' ';
        current += word;
    }
    if (!current.isEmpty()) lines.push_back(current);
    return lines;
}

std::vector<SubtitleCue> parseEngineTranscript(QStringView transcript) {
    std::vector<SubtitleCue> cues;
    for (const QStringView line : withoutByteOrderMark(transcript).split(u'\n')) {
        // A final line feed leaves an empty last piece, which readSegment would refuse for its
        // field count.
        if (line.trimmed().isEmpty()) continue;
        if (const auto segment = readSegment(line)) appendCues(*segment, cues);
    }
    return cues;
}

}  // namespace kavro
