/*
 * Converts SRT text to cues and back. parseSrtCues cleans the text and cuts it at blank lines;
 * readBlock then builds a cue from each block, and isAcceptable checks it against the cues already
 * taken. The first bad block throws, so no partial list is returned. Formatting numbers the cues
 * by position, starting at 1.
 */
#include "speech/subtitles/srt_text.h"

#include <QRegularExpression>

#include "document/checked_math.h"
#include "document/format_error.h"

namespace kavro {
namespace {

// The spaces belong to the match, so a line with a bare "-->" does not count as a timing line.
const QString kArrow = QStringLiteral(" --> ");

SubtitleCue readBlock(QStringView block) {
    const auto lines = block.split(u'\n');
    // Lines above the arrow are passed over, which is why a cue number may be missing or wrong.
    qsizetype timing = 0;
    while (timing < lines.size() && !lines[timing].contains(kArrow)) ++timing;
    // Covers both a block without an arrow and one whose arrow is on its last line, leaving no
    // text.
    if (timing + 1 >= lines.size()) throw FormatError("Sous-titre incomplet.");
    const auto times = lines[timing].split(kArrow);
    QStringList textLines;
    for (qsizetype i = timing + 1; i < lines.size(); ++i) textLines.append(lines[i].toString());
    return SubtitleCue{parseSrtTimestamp(times[0]), parseSrtTimestamp(times[1]),
                       textLines.join(u'\n').trimmed()};
}

// Only starts are compared, so 0–1000 followed by 500–1500 is accepted, as are equal starts.
bool isAcceptable(const SubtitleCue& cue, const std::vector<SubtitleCue>& before) {
    return cue.startMs >= 0 && cue.endMs - cue.startMs >= kMinCueMs && !cue.text.isEmpty() &&
           cue.text.size() <= kMaxCueText && (before.empty() || cue.startMs >= before.back().startMs);
}

std::optional<std::int64_t> scaledSum(std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                                      std::int64_t millis) {
    std::int64_t hourMs = 0;
    if (__builtin_mul_overflow(hours, std::int64_t{3'600'000}, &hourMs)) return std::nullopt;
    // Needs minutes and seconds up to 59 and millis up to 999, as parseSrtTimestamp checks first.
    // This part is then at most 3,599,999, so only the hour product and the final sum can
    // overflow.
    return checkedAdd(hourMs, minutes * 60'000 + seconds * 1'000 + millis);
}

QString padded(std::int64_t value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

}  // namespace

std::vector<SubtitleCue> parseSrtCues(QStringView text) {
    const QString cleaned = withoutByteOrderMark(text).toString().remove(u'\r').trimmed();
    static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    std::vector<SubtitleCue> cues;
    // Empty text still splits into one empty block, which readBlock refuses.
    for (const auto& block : cleaned.split(blankLines)) {
        SubtitleCue cue = readBlock(block);
        if (!isAcceptable(cue, cues)) throw FormatError("Sous-titres invalides ou superposés.");
        cues.push_back(std::move(cue));
    }
    return cues;
}

std::int64_t parseSrtTimestamp(QStringView text) {
    static const QRegularExpression separators(QStringLiteral("[:,.]"));
    const auto parts = text.toString().split(separators);
    if (parts.size() != 4) throw FormatError("Horodatage invalide.");
    std::int64_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Signs are refused, so no part can be negative; spaces around a part are dropped.
        const auto value = readDecimalInteger(QStringView(parts[i]).trimmed(), false);
        if (!value) throw FormatError("Horodatage invalide.");
        values[i] = *value;
    }
    if (values[1] > 59 || values[2] > 59 || values[3] > 999) throw FormatError("Horodatage invalide.");
    const auto ms = scaledSum(values[0], values[1], values[2], values[3]);
    if (!ms) throw FormatError("Horodatage invalide.");
    return *ms;
}

QString formatSrtTimestamp(std::int64_t ms) {
    // For 3,723,004 ms the four parts are 1, 62 % 60 = 2, 3723 % 60 = 3 and 4, giving
    // "01:02:03,004".
    return padded(ms / 3'600'000, 2) + u':' + padded(ms / 60'000 % 60, 2) + u':' +
           padded(ms / 1'000 % 60, 2) + u',' + padded(ms % 1'000, 3);
}

QString formatSrtText(const std::vector<SubtitleCue>& cues) {
    QString srt;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        // Each block already ends in a line feed, so one more makes the empty line between two
        // blocks.
        if (i > 0) srt += u'\n';
        srt += QString::number(i + 1) + u'\n' + formatSrtTimestamp(cues[i].startMs) + kArrow +
               formatSrtTimestamp(cues[i].endMs) + u'\n' + cues[i].text + u'\n';
    }
    return srt;
}

}  // namespace kavro
