#include "media/export/filter_script.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "media/export/clip_time_expressions.h"
#include "media/export/clip_visual_statements.h"
#include "media/export/fixed_point.h"
#include "media/export/joined_text.h"
#include "media/export/single_clip_path.h"

namespace kavro {
namespace {

struct PlacedClip {
    const TimelineClip* clip;
    std::size_t trackIndex;
    int input;  // -1 for a text clip, which reads no input
};

std::size_t trackIndexOf(const TimelineDocument& document, const std::string& trackId) {
    const auto& tracks = document.tracks();
    const auto found = std::find_if(tracks.begin(), tracks.end(), matchesId(trackId));
    if (found == tracks.end())
        throw std::out_of_range("clip on a track the document does not hold: " + trackId);
    return static_cast<std::size_t>(found - tracks.begin());
}

// Lower tracks first, and on a track earlier clips first: later statements are drawn on top.
std::vector<PlacedClip> drawingOrder(const CompileContext& context) {
    std::vector<PlacedClip> placed;
    int nextInput = 0;
    for (const auto& clip : context.section.clips) {
        const int input = clip.kind == ClipKind::text ? -1 : nextInput++;
        placed.push_back({&clip, trackIndexOf(context.document, clip.trackId), input});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedClip& a, const PlacedClip& b) {
        if (a.trackIndex != b.trackIndex) return a.trackIndex < b.trackIndex;
        return a.clip->atMs < b.clip->atMs;
    });
    return placed;
}

bool isVisual(const TimelineClip& clip) { return clip.kind != ClipKind::audio; }
bool hasSound(const TimelineClip& clip) {
    return clip.kind == ClipKind::video || clip.kind == ClipKind::audio;
}

bool assetHasAudio(const CompileContext& context, const std::string& assetId) {
    const auto found = context.assetHasAudio.find(assetId);
    return found != context.assetHasAudio.end() && found->second;
}

std::string audioStatement(const CompileContext& context, const TimelineClip& clip, int input, int number) {
    const ClipTimeExpressions at(context.document, clip, sectionStartMs(context.section), "t*1000");
    return "[" + formatInteger(input) +
           ":a]asetpts=PTS-STARTPTS,aresample=48000,aformat=sample_fmts=fltp:channel_layouts=stereo,volume='"
           "if(isnan(t),0," +
           fmt8(clip.volume) + "*" + at.factor(FactorTarget::audio) +
           ")':eval=frame,apad,atrim=duration=" + fmt6(sectionDurationSeconds(context.section)) + "[audio" +
           formatInteger(number) + "]";
}

std::string mixStatement(const CompileContext& context, int audioCount) {
    std::string inputs = "[silence]";
    for (int k = 1; k <= audioCount; ++k) inputs += "[audio" + formatInteger(k) + "]";
    return inputs + "amix=inputs=" + formatInteger(audioCount + 1) +
           ":duration=longest:dropout_transition=0:normalize=0,alimiter=limit=0.98:level=false:latency=1,"
           "atrim=duration=" +
           fmt6(sectionDurationSeconds(context.section)) + "[audio]";
}

}  // namespace

std::string writeFilterGraphScript(CompileContext& context) {
    context.textFiles.clear();
    context.maskFiles.clear();
    const RenderSettings& s = context.settings;
    const std::string duration = fmt6(sectionDurationSeconds(context.section));
    const bool singleClip = takesSingleClipPath(context);
    std::vector<std::string> statements;
    if (!singleClip) {
        statements.push_back("color=c=black:s=" + formatInteger(s.width) + "x" + formatInteger(s.height) +
                             ":r=" + formatInteger(s.fps) + ":d=" + duration + ",format=yuv420p[base]");
    }
    statements.push_back("anullsrc=r=48000:cl=stereo,atrim=duration=" + duration + "[silence]");

    std::string last = "base";
    int visualCount = 0;
    int audioCount = 0;
    for (const auto& placed : drawingOrder(context)) {
        const TimelineClip& clip = *placed.clip;
        const TimelineTrack& track = trackById(context.document, clip.trackId);
        if (isVisual(clip) && !track.hidden) {
            if (singleClip) {
                statements.push_back(singleClipStatement(context, clip, placed.input));
                last = "visual0";
            } else {
                last = appendClipVisualStatements(statements, context, clip, visualCount, placed.input, last);
            }
            ++visualCount;
        }
        if (hasSound(clip) && !track.muted && clip.volume > 0.0 && assetHasAudio(context, clip.assetId)) {
            statements.push_back(audioStatement(context, clip, placed.input, ++audioCount));
        }
    }
    statements.push_back("[" + last + "]format=yuv420p[video]");
    statements.push_back(mixStatement(context, audioCount));
    return joinedText(statements, ";\n");
}

}  // namespace kavro
