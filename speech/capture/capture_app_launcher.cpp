#include "speech/capture/capture_app_launcher.h"

#include <QFileInfo>
#include <QProcess>

#include "document/format_error.h"

namespace kavro {

void launchCaptureApp(const QString& path) {
    const QFileInfo info(path);
    const bool launchable = info.isAbsolute() && info.exists() && info.isFile() && info.isExecutable();
    if (!launchable) throw FormatError(kCaptureAppMissing);
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments({});
    process.setWorkingDirectory(info.absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) throw FormatError(kCaptureAppMissing);
}

}  // namespace kavro
