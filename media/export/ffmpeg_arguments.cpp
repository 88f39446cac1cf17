/*
 * Builds the argument lists for the ffmpeg runs of an export: rendering a section, joining the
 * rendered sections with the sound, and probing the hardware encoder. Nothing is run here. ffmpeg
 * applies options to the next file named, so input options must stay before their -i and output
 * options before the output name. Script, list and sound have relative names, so the runs must
 * start in the folder that holds them.
 */
#include "media/export/ffmpeg_arguments.h"

#include <algorithm>
#include <stdexcept>

#include "media/export/fixed_point.h"

namespace kavro {
namespace {

const char* const kScriptName = "composition.ffscript";

void append(ArgumentList& arguments, const ArgumentList& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
}

// Where the section starts inside the clip, in ms of clip-local time.
double offsetInClip(const ExportSection& section, const TimelineClip& clip) {
    const double offset = sectionStartMs(section) - static_cast<double>(clip.atMs);
    // Rounding to frames can start a section just before its clip: a clip at 1010 ms begins on
    // frame 30 at 30 fps, which is 1000 ms. Unclamped, the offset of -10 would read media from
    // before the clip's cut.
    return std::clamp(offset, 0.0, static_cast<double>(clipLength(clip)));
}

}  // namespace

std::string mediaFileInput(const std::string& absolutePath) {
    // The empty test must come first, since front() on an empty string is undefined. The file:
    // prefix keeps ffmpeg from taking a colon in the path for a protocol.
    if (absolutePath.empty() || absolutePath.front() != '/' || absolutePath.find('\0') != std::string::npos) {
        throw std::invalid_argument("media paths must be absolute");
    }
    return "file:" + absolutePath;
}

std::string assetInput(const std::unordered_map<std::string, std::string>& assetPaths,
                       const std::string& assetId) {
    const auto found = assetPaths.find(assetId);
    if (found == assetPaths.end()) throw std::invalid_argument("no media path for asset " + assetId);
    return mediaFileInput(found->second);
}

ArgumentList videoEncoderArguments(const RenderSettings& settings, int threads) {
    return {"-c:v",     "libx264",
            "-threads", formatInteger(threads),
            "-preset",  settings.fast ? "veryfast" : "medium",
            "-crf",     "20"};
}

ArgumentList soundEncoderArguments() { return {"-c:a", "aac", "-b:a", "160k", "-ar", "48000", "-ac", "2"}; }

ArgumentList hardwareVideoEncoderArguments() {
    return {"-c:v", "h264_nvenc", "-preset", "p4", "-rc", "vbr", "-cq", "20", "-b:v", "0"};
}

double sourceStartSeconds(const ExportSection& section, const TimelineClip& clip) {
    // For a clip at 1000 ms with startMs 500, a section starting at 2000 ms reads from (500 +
    // 1000) / 1000 = 1.5 s.
    return (static_cast<double>(clip.startMs) + offsetInClip(section, clip)) / 1000.0;
}

// Two decoder threads keep up with the encoder; more only cost memory and processor time.
ArgumentList mediaReadArguments(const std::string& input, double fromSeconds, double lengthSeconds) {
    return {"-ss", fmt6(fromSeconds), "-t", fmt6(lengthSeconds), "-threads", "2", "-i", input};
}

ArgumentList clipInputArguments(const ExportSection& section, const TimelineClip& clip,
                                const std::unordered_map<std::string, std::string>& assetPaths,
                                const RenderSettings& settings) {
    const std::string input = assetInput(assetPaths, clip.assetId);
    // One frame more than the section needs, so rounding cannot leave it short: 60 frames at 30
    // fps read 2.033333 s. In buildFfmpegArguments, -frames:v then stops at the exact count.
    const double length = sectionDurationSeconds(section) + 1.0 / settings.fps;
    if (clip.kind != ClipKind::image)
        return mediaReadArguments(input, sourceStartSeconds(section, clip), length);
    // A looped image never ends by itself; -t bounds it.
    return {"-loop", "1",  "-framerate", formatInteger(settings.fps), "-t", fmt6(length), "-threads",
            "2",     "-i", input};
}

ArgumentList buildFfmpegArguments(const ExportSection& section,
                                  const std::unordered_map<std::string, std::string>& assetPaths,
                                  const RenderSettings& settings, const std::string& outputName,
                                  bool hardwareEncoder) {
    // With -n ffmpeg refuses to overwrite, so a file already under outputName makes the run fail.
    ArgumentList arguments{"-nostdin", "-v", "error", "-n"};
    // ffmpeg numbers inputs in the order given, so this loop's order and its readsPicture test fix
    // the numbers the script must use.
    for (const auto& clip : section.clips) {
        if (readsPicture(clip)) append(arguments, clipInputArguments(section, clip, assetPaths, settings));
    }
    append(arguments, {"-filter_complex_script", kScriptName, "-map", "[video]", "-frames:v",
                       formatInteger(section.frameCount)});
    append(arguments, hardwareEncoder ? hardwareVideoEncoderArguments() : videoEncoderArguments(settings));
    append(arguments, {"-pix_fmt", "yuv420p", outputName});
    return arguments;
}

// Both streams are copied, not encoded again, so the sections must share their codec parameters
// and sound.m4a must already hold its final encoding. Video comes from input 0, the list, and
// sound from input 1.
ArgumentList concatArguments() {
    return {"-nostdin", "-v",    "error",        "-n",   "-f",        "concat",     "-safe",
            "1",        "-i",    "sections.txt", "-i",   "sound.m4a", "-map",       "0:v:0",
            "-map",     "1:a:0", "-c",           "copy", "-movflags", "+faststart", "result.mp4"};
}

// Encodes two black frames at the export's size with the real encoder arguments and discards them,
// so a missing encoder or a refused size shows as a failed run. The colour source is endless;
// -frames:v ends it.
ArgumentList hardwareProbeArguments(const RenderSettings& settings) {
    ArgumentList arguments{"-nostdin",
                           "-v",
                           "error",
                           "-f",
                           "lavfi",
                           "-i",
                           "color=c=black:s=" + formatInteger(settings.width) + "x" +
                               formatInteger(settings.height) + ":r=" + formatInteger(settings.fps),
                           "-frames:v",
                           "2"};
    append(arguments, hardwareVideoEncoderArguments());
    append(arguments, {"-pix_fmt", "yuv420p", "-an", "-f", "null", "-"});
    return arguments;
}

}  // namespace kavro
