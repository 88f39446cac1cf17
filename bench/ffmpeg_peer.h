#pragma once

#include <QStringList>
#include <vector>

namespace kavro::bench {

// Runs ffmpeg once for each argument list, at most `atOnce` of them side by side, and waits for all;
// throws std::runtime_error when a run fails. The peer the media benches compare against.
void runFfmpegSideBySide(const std::vector<QStringList>& commands, int atOnce);

}  // namespace kavro::bench
