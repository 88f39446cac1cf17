#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kavro {

// What the export's time tracker knows at one moment (elapsed time, when progress last advanced,
// the smoothed estimate of the whole run), read by the status panel.
struct ExportTimeReading {
    qint64 elapsedMs = 0;
    qint64 lastAdvanceAtMs = 0;
    std::optional<double> estimatedTotalMs;
};

// The time left: 0 once done; none without an estimate, from 0.95 on (the join and the checks) and
// when progress has not advanced for more than 12 s; else the estimate minus the elapsed time, at
// least one second.
std::optional<qint64> remainingTimeEstimate(const ExportTimeReading& reading, double progress);

// "mm:ss" under an hour, "h:mm:ss" from one on, of the duration rounded up to whole seconds
// (0 … 999,999 s).
QString formatDuration(qint64 ms);

}  // namespace kavro
