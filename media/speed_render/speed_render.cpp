/*
 * Renders a clip at another speed into a new file. The speed and the folder are checked at once;
 * an audio probe, an ffmpeg run and a check of its exit code then follow as future continuations.
 * Early refusals and later failures alike reach the caller through the returned future.
 */
#include "media/speed_render/speed_render.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "document/format_error.h"
#include "document/uuid.h"
#include "media/export/speed_render_arguments.h"
#include "media/export_job/export_probes.h"
#include "media/tools/media_tool_run.h"

namespace kavro {
namespace {

const char kRenderFailed[] = "Préparation du média impossible.";

QStringList toQStringList(const ArgumentList& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return list;
}

// Wraps a refusal in a finished future, so callers handle it the same way as a failure during the
// render.
template <typename T>
QFuture<T> refused(const char* message) {
    return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(FormatError(message)));
}

}  // namespace

QString defaultDerivedMediaFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/derived-media");
}

QFuture<QString> renderSpeedMedia(const TimelineClip& clip, double speed, const QString& sourcePath,
                                  const QString& derivedFolder) {
    // Checked before mkpath, so an invalid speed creates no folder.
    if (!isValidClipSpeed(speed)) return refused<QString>("Vitesse invalide.");
    if (!QDir().mkpath(derivedFolder)) return refused<QString>(kRenderFailed);
    const QString extension = clip.kind == ClipKind::audio ? QStringLiteral("m4a") : QStringLiteral("mp4");
    // A fresh UUID per call keeps repeated renders of one clip from overwriting each other.
    const QString output =
        QDir(derivedFolder)
            .absoluteFilePath(
                QStringLiteral("speed-%1.%2").arg(QString::fromStdString(newUuidV4()), extension));
    // The continuations can run after this function has returned, so they capture copies. A failed
    // probe skips them and passes its own exception on.
    return probeAudioStream(sourcePath)
        .then([clip, speed, sourcePath, output](bool hasAudio) {
            const ArgumentList arguments = speedRenderArguments(
                clip, speed, QDir::cleanPath(sourcePath).toStdString(), hasAudio, output.toStdString());
            // This is itself a future; unwrap() flattens the nesting so the next step receives the
            // run's result.
            return runMediaTool(QStringLiteral("ffmpeg"), toQStringList(arguments));
        })
        .unwrap()
        .then([output](const MediaToolRunResult& run) {
            if (run.exitCode != 0) {
                QFile::remove(output);  // a broken partial render is no media
                throw FormatError(kRenderFailed);
            }
            return output;
        });
}

}  // namespace kavro
