/*
 * Runs ffmpeg through runMediaTool and turns its progress output into calls of onProgress. Each
 * run holds a slot in the shared list from before its start until its continuation erases it, and
 * killing goes through that list. A cancel sets the flag before it kills, so the continuation of a
 * killed run finds the flag and reports a cancellation instead of a failed exit.
 */
#include "media/tools/media_process_runner.h"

#include <QFuture>

#include "document/format_error.h"
#include "media/tools/line_splitter.h"
#include "media/tools/media_tool_run.h"
#include "media/tools/progress_line.h"

namespace kavro {

int MediaProcessRunner::runningCount() const {
    int count = 0;
    for (const auto& process : state_->running) count += process.isNull() ? 0 : 1;
    return count;
}

void stopRunningProcesses(MediaProcessRunner& runner) {
    for (const auto& process : runner.state_->running) {
        if (process) process->kill();
    }
}

void cancelProcessRunner(MediaProcessRunner& runner) {
    runner.state_->cancelled = true;
    stopRunningProcesses(runner);
}

QFuture<void> runFfmpegWithProgress(MediaProcessRunner& runner, const QStringList& arguments,
                                    const QString& workingFolder, std::function<void(double)> onProgress) {
    auto state = runner.state_;
    if (state->cancelled) {
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(FormatError("Export annulé.")));
    }
    auto lines = std::make_shared<LineSplitter>([onProgress](const QString& line) {
        if (const auto seconds = progressSecondsFromLine(line)) onProgress(*seconds);
    });
    MediaToolRunOptions options;
    options.workingFolder = workingFolder;
    options.onOutput = [lines](const QByteArray& chunk) { lines->append(chunk); };
    const QStringList fullArguments =
        QStringList{QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-nostats")} +
        arguments;
    // A std::list keeps this slot's address and iterator valid while other runs are added or
    // erased.
    const auto slot = state->running.emplace(state->running.end());
    return runMediaTool(QStringLiteral("ffmpeg"), fullArguments, std::move(options), &*slot)
        .then([state, lines, slot](QFuture<MediaToolRunResult> run) {
            lines->finish();
            state->running.erase(slot);
            const int exitCode = run.result().exitCode;  // rethrows a start failure
            if (state->cancelled) throw FormatError("Export annulé.");
            if (exitCode != 0) throw FormatError("Échec du traitement vidéo.");
        });
}

}  // namespace kavro
