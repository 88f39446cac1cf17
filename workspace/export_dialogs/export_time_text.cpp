/*
 * Turns a time reading into an estimate of the time left, and milliseconds into clock text.
 */
#include "workspace/export_dialogs/export_time_text.h"

#include <algorithm>
#include <cmath>

namespace kavro {
namespace {

constexpr qint64 kStaleAfterMs = 12'000;
constexpr qint64 kMaxSeconds = 999'999;

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

std::optional<qint64> remainingTimeEstimate(const ExportTimeReading& reading, double progress) {
    if (progress >= 1.0) return 0;
    if (!reading.estimatedTotalMs || progress >= 0.95) return std::nullopt;
    if (reading.elapsedMs - reading.lastAdvanceAtMs > kStaleAfterMs) return std::nullopt;
    // With an estimate of 60,000.4 ms and 20,000 ms elapsed, this gives 40,001.
    const double left = std::ceil(*reading.estimatedTotalMs - double(reading.elapsedMs));
    return std::max<qint64>(qint64(left), 1000);
}

QString formatDuration(qint64 ms) {
    // Adding 999 before the division rounds up: 61,001 ms becomes 62 s, shown as 01:02. Negative
    // durations count as zero.
    const qint64 seconds = std::clamp<qint64>((std::max<qint64>(ms, 0) + 999) / 1000, 0, kMaxSeconds);
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds = twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    return hours == 0 ? minutesSeconds : QString::number(hours) + QLatin1Char(':') + minutesSeconds;
}

}  // namespace kavro
