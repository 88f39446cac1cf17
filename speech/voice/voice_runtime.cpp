#include "speech/voice/voice_runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include "speech/voice/qt_awaiters.h"

namespace kavro {
namespace {

QString ffmpegProgram() {
    const QString bundled = QDir(QCoreApplication::applicationDirPath()).filePath("runtime/ffmpeg/bin");
    const QString found = QStandardPaths::findExecutable("ffmpeg", {bundled});
    return found.isEmpty() ? QStandardPaths::findExecutable("ffmpeg") : found;
}

// Emits ended() once the process has exited or could not start.
class ProcessEnd : public QObject {
    Q_OBJECT
public:
    explicit ProcessEnd(QProcess& process) {
        connect(&process, &QProcess::finished, this, &ProcessEnd::ended);
        connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) emit ended();
        });
    }
signals:
    void ended();
};

}  // namespace

Async<int> ProcessVoiceMediaTools::runFfmpeg(QStringList arguments) {
    const QString program = ffmpegProgram();
    if (program.isEmpty()) co_return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    ProcessEnd end(process);
    auto ended = nextSignal(&end, &ProcessEnd::ended);
    process.start(program, arguments);
    co_await ended;
    if (process.exitStatus() != QProcess::NormalExit || process.error() == QProcess::FailedToStart) co_return -1;
    co_return process.exitCode();
}

qint64 SteadyVoiceClock::nowMs() const {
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

#include "voice_runtime.moc"
