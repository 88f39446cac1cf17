#pragma once

#include <QFuture>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <list>
#include <memory>

namespace kavro {

// The runner of one export job: the ffmpeg runs in flight (several may render side by side), and a
// cancelled flag that stays set until the job clears it at its next start.
class MediaProcessRunner {
public:
    bool isCancelled() const { return state_->cancelled; }
    void clearCancelled() { state_->cancelled = false; }
    bool isRunning() const { return runningCount() > 0; }
    int runningCount() const;

private:
    friend void cancelProcessRunner(MediaProcessRunner& runner);
    friend void stopRunningProcesses(MediaProcessRunner& runner);
    friend QFuture<void> runFfmpegWithProgress(MediaProcessRunner& runner, const QStringList& arguments,
                                               const QString& workingFolder,
                                               std::function<void(double)> onProgress);

    // Shared with the run in flight, so that a run ending after its job has gone touches nothing freed.
    struct State {
        std::list<QPointer<QProcess>> running;
        bool cancelled = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Sets the cancelled flag and kills every running ffmpeg.
void cancelProcessRunner(MediaProcessRunner& runner);
// Kills every running ffmpeg without cancelling: the runs beside one that failed, whose work is lost.
void stopRunningProcesses(MediaProcessRunner& runner);

// Runs ffmpeg with "-progress", "pipe:1", "-nostats" and then `arguments` in `workingFolder`,
// reporting the encoded time in seconds. Fails with FormatError "Export annulé." when the runner is or
// gets cancelled, "Échec du traitement vidéo." on a non-zero exit, MediaToolUnavailable when ffmpeg
// cannot start.
QFuture<void> runFfmpegWithProgress(MediaProcessRunner& runner, const QStringList& arguments,
                                    const QString& workingFolder, std::function<void(double)> onProgress);

}  // namespace kavro
