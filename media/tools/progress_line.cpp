/*
 * Accepts a line only if ASCII digits alone follow the prefix, then scales the number.
 */
#include "media/tools/progress_line.h"

#include <QString>
#include <algorithm>

namespace kavro {

std::optional<double> progressSecondsFromLine(QStringView line) {
    constexpr QStringView prefix = u"out_time_us=";
    if (!line.startsWith(prefix)) return std::nullopt;
    const QStringView digits = line.mid(prefix.size());
    // isDigit() is also true for digits of other scripts, and all_of for an empty range, so each
    // needs its own test.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(),
                                         [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong micros = digits.toString().toULongLong(&ok);
    if (!ok) return std::nullopt;
    return static_cast<double>(micros) / 1'000'000.0;
}

}  // namespace kavro
