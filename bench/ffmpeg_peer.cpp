/*
 * Runs a batch of commands as child processes through a first-in, first-out queue. Since the
 * oldest process is always awaited first, outputs come back in command order without any sorting.
 */
#include "bench/ffmpeg_peer.h"

#include <QProcess>
#include <deque>
#include <memory>
#include <stdexcept>

namespace kavro::bench {
namespace {

QByteArray awaitSuccess(QProcess& process) {
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(process.program().toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    }
    return process.readAllStandardOutput();
}

}  // namespace

std::vector<QByteArray> runSideBySide(const QString& program, const std::vector<QStringList>& commands,
                                      int atOnce) {
    std::vector<QByteArray> outputs;
    // Held by pointer because a QProcess can be neither copied nor moved. If a wait throws,
    // destroying the queue kills the processes still running.
    std::deque<std::unique_ptr<QProcess>> running;
    for (const QStringList& arguments : commands) {
        // With atOnce 2, the third command waits for the first, even if the second ends sooner.
        // atOnce must be at least 1.
        if (static_cast<int>(running.size()) >= atOnce) {
            outputs.push_back(awaitSuccess(*running.front()));
            running.pop_front();
        }
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(program, arguments);
    }
    for (auto& process : running) outputs.push_back(awaitSuccess(*process));
    return outputs;
}

void runFfmpegSideBySide(const std::vector<QStringList>& commands, int atOnce) {
    runSideBySide("ffmpeg", commands, atOnce);
}

}  // namespace kavro::bench
