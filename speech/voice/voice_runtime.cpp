/*
 * Connects the voice code to the real platform: ffmpeg runs, elapsed time, timed waits and the
 * standard folders. The waits are awaited in coroutines instead of blocking the thread.
 */
#include "speech/voice/voice_runtime.h"

#include <QElapsedTimer>
#include <QStandardPaths>

#include "media/tools/media_tool_run.h"
#include "speech/voice/future_awaiter.h"
#include "speech/voice/qt_awaiters.h"

namespace kavro {

Async<int> ProcessVoiceMediaTools::runFfmpeg(QStringList arguments) {
    // Stands until a run reports its own code, so a failed start also reads as nonzero.
    int exitCode = -1;
    try {
        auto running = awaitFuture(runMediaTool("ffmpeg", arguments));
        exitCode = (co_await std::move(running)).exitCode;
    } catch (const std::exception&) {
        // A tool that cannot start is reported like a failed run.
    }
    co_return exitCode;
}

qint64 SteadyVoiceClock::nowMs() const {
    // Shared by all instances and started on the first call; readings count from there, so only
    // differences between them are meaningful.
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

Async<void> SteadyVoiceClock::sleep(int ms) {
    auto waiting = sleepFor(ms);
    co_await waiting;
}

VoiceFolders standardVoiceFolders() {
    return {QStandardPaths::writableLocation(QStandardPaths::TempLocation),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

}  // namespace kavro
