/*
 * Fetches one picture from a media file by running ffmpeg and keeping its standard output in
 * memory. The path is first turned into an input argument, then the argument list is built and the
 * tool started; a refused path and a failed run both reach the caller through the future.
 */
#include "media/cache/thumbnail_extractor.h"

#include <charconv>

#include "document/format_error.h"
#include "media/tools/media_input.h"
#include "media/tools/media_tool.h"
#include "media/tools/media_tool_run.h"

namespace kavro {
namespace {

// Seconds in the shortest decimal form, never in the locale's: 1500 ms is "1.5", 40 ms "0.04".
QString secondsText(std::int64_t ms) {
    // A double's shortest form takes at most 24 characters, so 32 bytes suffice. to_chars writes
    // no terminator, hence the explicit length.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(ms) / 1000.0).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

}  // namespace

QStringList thumbnailArguments(const QString& input, std::int64_t timeMs, bool isStill, int width) {
    QStringList arguments = ffmpegCommonArguments();
    // Before -i, -ss seeks in the input instead of decoding and dropping everything up to that
    // time.
    if (!isStill) arguments << "-ss" << secondsText(timeMs);
    // Height -1 keeps the aspect ratio: a 640 × 360 source at width 320 gives 320 × 180.
    arguments << "-threads"
              << "1"
              << "-i" << input << "-frames:v"
              << "1"
              << "-vf"
              << "scale=" + QString::number(width) + ":-1"
              << "-f"
              << "image2pipe"
              << "-vcodec"
              << "png"
              << "pipe:1";
    return arguments;
}

QFuture<QByteArray> extractThumbnail(const QString& path, std::int64_t timeMs, bool isStill, int width) {
    const auto input = mediaInputArgument(path);
    if (!input)
        return QtFuture::makeExceptionalFuture<QByteArray>(
            std::make_exception_ptr(FormatError("Média absent.")));
    return runMediaTool("ffmpeg", thumbnailArguments(*input, timeMs, isStill, width))
        .then([](const MediaToolRunResult& run) {
            // A run can exit with 0 and still write no picture, so the exit code alone is not
            // enough.
            if (run.exitCode != 0 || run.standardOutput.isEmpty())
                throw FormatError("Miniature indisponible.");
            return run.standardOutput;
        });
}

}  // namespace kavro
