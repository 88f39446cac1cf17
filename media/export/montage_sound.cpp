/*
 * Compiles the montage's sound into filter statements and builds the ffmpeg arguments that go with
 * them. Each heard clip is cut, levelled and delayed in a statement of its own, then all are mixed
 * over a bed of silence and limited. The statements name inputs by number, so the run must list
 * the inputs from soundInputArguments in the order of `clips`, starting at index `firstInput`.
 */
#include "media/export/montage_sound.h"

#include "media/export/clip_time_expressions.h"
#include "media/export/fixed_point.h"

namespace kavro {
namespace {

constexpr std::int64_t kSampleRate = 48'000;
// Read a little past the clip's end: the graph cuts it at its exact sample.
constexpr double kReadMarginSeconds = 0.1;

// Exact for every whole millisecond, which is 48 samples: 1500 ms gives 72000.
std::int64_t samplesOfMs(std::int64_t ms) { return ms * kSampleRate / 1000; }

bool isHeard(const TimelineDocument& document, const TimelineClip& clip,
             const std::unordered_map<std::string, bool>& assetHasAudio) {
    if (clip.kind != ClipKind::video && clip.kind != ClipKind::audio) return false;
    if (trackById(document, clip.trackId).muted || clip.volume <= 0.0) return false;
    const auto found = assetHasAudio.find(clip.assetId);
    return found != assetHasAudio.end() && found->second;
}

// The clip's samples from its source start, its level over clip-local time, delayed to its place.
std::string clipStatement(const TimelineDocument& document, const TimelineClip& clip, int input,
                          const std::string& label) {
    std::string chain = "[" + formatInteger(input) +
                        ":a]asetpts=PTS-STARTPTS,aresample=48000,aformat=sample_fmts=fltp:channel_layouts="
                        "stereo,atrim=end_sample=" +
                        formatInteger(samplesOfMs(clipLength(clip)));
    // Time 0 of the filter is the clip's own start.
    const ClipTimeExpressions at(document, clip, static_cast<double>(clip.atMs), "t*1000");
    // The text "1*1" stands for a factor that changes nothing; with a volume of 1 as well, the
    // filter is left out. Otherwise eval=frame recomputes the gain as time goes on, and a time
    // that is not a number gives silence.
    const std::string factor = at.factor(FactorTarget::audio);
    if (clip.volume != 1.0 || factor != "1*1") {
        chain += ",volume='if(isnan(t),0," + fmt8(clip.volume) + "*" + factor + ")':eval=frame";
    }
    // The delay comes last, because the level above is written for a time that starts at 0 with
    // the clip. "S" makes the number samples and all=1 delays both channels: a clip at 2500 ms
    // gets 120000S.
    if (clip.atMs > 0) chain += ",adelay=delays=" + formatInteger(samplesOfMs(clip.atMs)) + "S:all=1";
    return chain + "[" + label + "]";
}

// Samples at 48 kHz in `frames` frames at `fps`.
std::int64_t samplesOfFrames(std::int64_t frames, int fps) {
    // Rounds to the nearest sample in whole numbers: 1 frame at 11 fps is 4363.6 samples, and
    // 96011 / 22 gives 4364.
    return (2 * frames * kSampleRate + fps) / (2 * fps);
}

}  // namespace

MontageSound compileMontageSound(const TimelineDocument& document,
                                 const std::unordered_map<std::string, bool>& assetHasAudio,
                                 std::int64_t totalFrames, int fps, int firstInput) {
    MontageSound sound;
    const std::string length = formatInteger(samplesOfFrames(totalFrames, fps));
    const std::string silence = "anullsrc=r=48000:cl=stereo,atrim=end_sample=" + length;
    std::string mixed = "[silence]";
    for (const TimelineClip& clip : document.clips()) {
        if (!isHeard(document, clip, assetHasAudio)) continue;
        // Added before the label and input are worked out, so the size is already this clip's
        // number: with `firstInput` 3, the first clip heard is "sound1" and reads input 3.
        sound.clips.push_back(clip);
        const std::string label = "sound" + formatInteger(static_cast<std::int64_t>(sound.clips.size()));
        sound.statements.push_back(
            clipStatement(document, clip, firstInput + static_cast<int>(sound.clips.size()) - 1, label));
        mixed += "[" + label + "]";
    }
    if (sound.clips.empty()) {
        sound.statements.push_back(silence + "[audio]");
        return sound;
    }
    // The silent bed is as long as the montage, so the mix reaches the end even where no clip
    // sounds.
    sound.statements.insert(sound.statements.begin(), silence + "[silence]");
    // The extra input is the bed. normalize=0 keeps a clip's level independent of how many others
    // there are, so loud clips can add up past full scale and the limiter holds them at 0.98. The
    // last trim cuts off clips that run beyond the final frame.
    sound.statements.push_back(
        mixed + "amix=inputs=" + formatInteger(static_cast<std::int64_t>(sound.clips.size()) + 1) +
        ":duration=longest:dropout_transition=0:normalize=0,alimiter=limit=0.98:level="
        "false:latency=1,atrim=end_sample=" +
        length + "[audio]");
    return sound;
}

ArgumentList soundInputArguments(const std::vector<TimelineClip>& clips,
                                 const std::unordered_map<std::string, std::string>& assetPaths) {
    ArgumentList arguments;
    for (const TimelineClip& clip : clips) {
        const auto path = assetPaths.find(clip.assetId);
        if (path == assetPaths.end()) throw std::invalid_argument("no media path for asset " + clip.assetId);
        // Placed before -i, both options apply to this input: a 3000 ms clip from 1000 ms is read
        // with "-ss 1.000000 -t 3.100000".
        const double length = static_cast<double>(clipLength(clip)) / 1000.0;
        arguments.insert(arguments.end(),
                         {"-ss", fmt6(static_cast<double>(clip.startMs) / 1000.0), "-t",
                          fmt6(length + kReadMarginSeconds), "-i", mediaFileInput(path->second)});
    }
    return arguments;
}

// The clips are the only inputs of this run, so `sound` must have been compiled with `firstInput`
// 0. Because of -n, ffmpeg refuses to run over an existing "sound.m4a".
ArgumentList soundRunArguments(const MontageSound& sound,
                               const std::unordered_map<std::string, std::string>& assetPaths) {
    ArgumentList arguments{"-nostdin", "-v", "error", "-n"};
    const ArgumentList inputs = soundInputArguments(sound.clips, assetPaths);
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    arguments.insert(arguments.end(), {"-filter_complex_script", "sound.ffscript", "-map", "[audio]"});
    const ArgumentList encoder = soundEncoderArguments();
    arguments.insert(arguments.end(), encoder.begin(), encoder.end());
    arguments.push_back("sound.m4a");
    return arguments;
}

}  // namespace kavro
