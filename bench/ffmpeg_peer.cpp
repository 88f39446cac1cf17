#include "bench/ffmpeg_peer.h"

#include <QProcess>
#include <deque>
#include <memory>
#include <stdexcept>

namespace kavro::bench {
namespace {

void awaitSuccess(QProcess& process) {
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(process.program().toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    }
}

}  // namespace

void runSideBySide(const QString& program, const std::vector<QStringList>& commands, int atOnce) {
    std::deque<std::unique_ptr<QProcess>> running;
    for (const QStringList& arguments : commands) {
        if (static_cast<int>(running.size()) >= atOnce) {
            awaitSuccess(*running.front());
            running.pop_front();
        }
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(program, arguments);
    }
    for (auto& process : running) awaitSuccess(*process);
}

void runFfmpegSideBySide(const std::vector<QStringList>& commands, int atOnce) {
    runSideBySide("ffmpeg", commands, atOnce);
}

}  // namespace kavro::bench
