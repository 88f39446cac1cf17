#pragma once

#include <QFuture>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kavro {

// The runner of one export job: at most one ffmpeg at a time, and a cancelled flag that stays set
// until the job clears it at its next start.
class MediaProcessRunner {
public:
    bool isCancelled() const { return state_->cancelled; }
    void clearCancelled() { state_->cancelled = false; }
    bool isRunning() const { return !state_->current.isNull(); }

private:
    friend void cancelProcessRunner(MediaProcessRunner& runner);
    friend QFuture<void> runFfmpegWithProgress(MediaProcessRunner& runner, const QStringList& arguments,
                                               const QString& workingFolder,
                                               std::function<void(double)> onProgress);

    // Shared with the run in flight, so that a run ending after its job has gone touches nothing freed.
    struct State {
        QPointer<QProcess> current;
        bool cancelled = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Sets the cancelled flag and kills the running ffmpeg, if any.
void cancelProcessRunner(MediaProcessRunner& runner);

// Runs ffmpeg with "-progress", "pipe:1", "-nostats" and then `arguments` in `workingFolder`,
// reporting the encoded time in seconds. Fails with FormatError "Export annulé." when the runner is or
// gets cancelled, "Échec du traitement vidéo." on a non-zero exit, MediaToolUnavailable when ffmpeg
// cannot start.
QFuture<void> runFfmpegWithProgress(MediaProcessRunner& runner, const QStringList& arguments,
                                    const QString& workingFolder, std::function<void(double)> onProgress);

}  // namespace kavro
