/*
 * Starts one process per call and settles one future with its outcome. runMediaTool creates a
 * ToolRun on the heap, hands out the process pointer and starts it; from then on the signals of
 * the process and the timer drive the object. A normal end, a failed start and a timeout all meet
 * in complete(), which settles the promise once, stops a process still running and schedules the
 * deletion. A non-zero exit or a crash is an ordinary result here, not an exception.
 */
#include "media/tools/media_tool_run.h"

#include <QPromise>
#include <QTimer>
#include <memory>

#include "media/tools/media_tool.h"
#include "media/tools/media_tool_errors.h"

namespace kavro {
namespace {

// One run: the process, its promise and what has been read so far. Deletes itself when the run ends.
class ToolRun : public QObject {
public:
    explicit ToolRun(MediaToolRunOptions options) : options_(std::move(options)) {
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        if (!options_.workingFolder.isEmpty()) process_.setWorkingDirectory(options_.workingFolder);
        connect(&process_, &QProcess::readyReadStandardOutput, this, &ToolRun::readOutput);
        connect(&process_, &QProcess::finished, this, &ToolRun::onFinished);
        connect(&process_, &QProcess::errorOccurred, this, &ToolRun::onError);
        if (options_.timeoutMs > 0) {
            timer_.setSingleShot(true);
            connect(&timer_, &QTimer::timeout, this, &ToolRun::onTimeout);
        }
        promise_.start();
    }

    QFuture<MediaToolRunResult> start(const QString& program, const QStringList& arguments) {
        auto future = promise_.future();
        if (options_.timeoutMs > 0) timer_.start(options_.timeoutMs);
        process_.start(program, arguments, QIODevice::ReadOnly);
        return future;
    }

    QProcess* process() { return &process_; }

private:
    void readOutput() {
        const QByteArray chunk = process_.readAllStandardOutput();
        // done_ also drops output that arrives while complete() waits for a killed process.
        if (chunk.isEmpty() || done_) return;
        if (options_.onOutput) {
            options_.onOutput(chunk);
        } else {
            result_.standardOutput += chunk;
        }
    }

    void onFinished(int exitCode, QProcess::ExitStatus status) {
        // Takes what is still buffered, so the result holds the output up to its end.
        readOutput();
        result_.exitCode = status == QProcess::NormalExit ? exitCode : -1;
        complete([&] { promise_.addResult(result_); });
    }

    void onError(QProcess::ProcessError error) {
        // A crash needs nothing here: finished() follows it and settles the run with exit code -1.
        if (error == QProcess::FailedToStart) {
            complete([&] { promise_.setException(std::make_exception_ptr(MediaToolUnavailable())); });
        }
    }

    void onTimeout() {
        complete([&] { promise_.setException(std::make_exception_ptr(MediaToolTimeout())); });
    }

    template <typename Settle>
    void complete(Settle settle) {
        if (done_) return;
        // Set before anything else, since waitForFinished() below can emit finished() and enter
        // complete() again.
        done_ = true;
        timer_.stop();
        settle();
        promise_.finish();
        // A run that is given up on must not outlive its promise.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(-1);
        }
        // Deletion is left to the event loop because this runs inside a signal of process_ or
        // timer_, both members of this object.
        deleteLater();
    }

    MediaToolRunOptions options_;
    QProcess process_;
    QTimer timer_;
    QPromise<MediaToolRunResult> promise_;
    MediaToolRunResult result_;
    bool done_ = false;
};

}  // namespace

QFuture<MediaToolRunResult> runMediaTool(const QString& tool, const QStringList& arguments,
                                         MediaToolRunOptions options, QPointer<QProcess>* running) {
    const QString program = resolveMediaTool(tool);
    auto* run = new ToolRun(std::move(options));
    if (running) *running = run->process();
    return run->start(program, arguments);
}

}  // namespace kavro
