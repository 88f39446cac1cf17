/*
 * Builds the ffmpeg argument list that renders one clip at another speed. The speed is first split
 * into tempo factors, which also checks its range; the list then grows in ffmpeg's order of input
 * options, input, output options and output path. Picture and sound are retimed by separate
 * filters given the same speed.
 */
#include "media/export/speed_render_arguments.h"

#include <cmath>
#include <stdexcept>

#include "media/export/fixed_point.h"
#include "media/export/joined_text.h"

namespace kavro {
namespace {

constexpr double kSlowest = 0.25;
constexpr double kFastest = 4.0;

std::string seconds(std::int64_t ms) { return formatDecimal(static_cast<double>(ms) / 1000.0); }

}  // namespace

bool isValidClipSpeed(double speed) { return std::isfinite(speed) && speed >= kSlowest && speed <= kFastest; }

std::vector<std::string> atempoChain(double speed) {
    if (!isValidClipSpeed(speed)) throw std::invalid_argument("clip speed out of range");
    std::vector<std::string> chain;
    double factor = speed;
    // A factor of exactly 2 is left for the final filter, so 4 gives 2 and 2, and 3 gives 2 and
    // 1.5.
    while (factor > 2.0) {
        chain.push_back("atempo=2");
        factor /= 2.0;
    }
    while (factor < 0.5) {
        chain.push_back("atempo=0.5");
        factor *= 2.0;
    }
    chain.push_back("atempo=" + formatDecimal(factor));
    return chain;
}

ArgumentList speedRenderArguments(const TimelineClip& clip, double speed, const std::string& sourcePath,
                                  bool hasAudio, const std::string& outputPath) {
    // Called even when there is no sound, so that a speed out of range throws before any argument
    // is built.
    const std::vector<std::string> tempo = atempoChain(speed);
    const bool video = clip.kind == ClipKind::video;
    // Placed before -i, -ss and -t measure the source, not the output: 2500 ms at speed 2 are read
    // in full and give 1.25 s.
    ArgumentList arguments{"-nostdin", "-v",
                           "error",    "-n",
                           "-ss",      seconds(clip.startMs),
                           "-t",       seconds(clipLength(clip)),
                           "-threads", "2",
                           "-i",       mediaFileInput(sourcePath)};
    if (video) {
        arguments.insert(arguments.end(), {"-vf", "setpts=(PTS-STARTPTS)/" + formatDecimal(speed) + ",fps=30",
                                           "-c:v", "libx264", "-threads", "4", "-preset", "veryfast", "-crf",
                                           "20", "-pix_fmt", "yuv420p"});
    } else {
        arguments.push_back("-vn");
    }
    if (hasAudio) {
        arguments.insert(arguments.end(),
                         {"-af", joinedText(tempo, ","), "-c:a", "aac", "-b:a", "160k", "-ar", "48000"});
    } else {
        arguments.push_back("-an");
    }
    if (video) arguments.insert(arguments.end(), {"-movflags", "+faststart"});
    // The output path takes the same file: form as the input, so ffmpeg does not read a protocol
    // or an option into it.
    arguments.push_back(mediaFileInput(outputPath));
    return arguments;
}

}  // namespace kavro
