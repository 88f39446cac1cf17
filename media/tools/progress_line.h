#pragma once

#include <QStringView>
#include <optional>

namespace kavro {

// Seconds encoded so far by ffmpeg's "-progress" output: "out_time_us=" followed by a whole number
// n ≥ 0 gives n / 1,000,000; every other line (including "out_time_us=N/A" or a negative value) none.
std::optional<double> progressSecondsFromLine(QStringView line);

}  // namespace kavro
