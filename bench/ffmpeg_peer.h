#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kavro::bench {

// Runs the program once for each argument list, at most `atOnce` of them side by side, and waits for
// all; throws std::runtime_error when a run fails. The peers the benches compare against. Returns the
// standard output of each run, in the order of the commands.
std::vector<QByteArray> runSideBySide(const QString& program, const std::vector<QStringList>& commands,
                                      int atOnce);

// The same with ffmpeg, the peer of the media benches.
void runFfmpegSideBySide(const std::vector<QStringList>& commands, int atOnce);

}  // namespace kavro::bench
