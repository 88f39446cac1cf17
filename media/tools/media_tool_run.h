#pragma once

#include <QByteArray>
#include <QFuture>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace kavro {

struct MediaToolRunOptions {
    // Streamed run: every chunk of standard output as it arrives. Without it the output is collected.
    std::function<void(const QByteArray&)> onOutput;
    // Bound on the whole run in ms (0: none). Past it the process is killed and the run fails with
    // MediaToolTimeout.
    int timeoutMs = 0;
    // Folder the tool runs in; empty: the current one.
    QString workingFolder;
};

struct MediaToolRunResult {
    int exitCode = -1;          // -1 as well when the process crashed or was killed
    QByteArray standardOutput;  // empty for a streamed run
};

// Starts "ffmpeg" or "ffprobe" (through resolveMediaTool) with the argument list, never through a
// shell. Standard input is empty and standard error goes nowhere: it is never shown. The future
// fails with MediaToolUnavailable when the program cannot start. `running`, when given, holds the
// process while it runs so that the caller can kill it. Runs on the calling thread's event loop.
QFuture<MediaToolRunResult> runMediaTool(const QString& tool, const QStringList& arguments,
                                         MediaToolRunOptions options = {},
                                         QPointer<QProcess>* running = nullptr);

}  // namespace kavro
