/*
 * Decides which clips of a section have to be composed and which of them hide what lies below.
 * visibleLayers orders the drawn clips bottom to top and cuts the list at the topmost one that
 * fills the frame. The opacity tests build on one another: media facts from the context's asset
 * sets, then mask and transform, then fade and transition times over the section's frames.
 */
#include "media/export/visible_layers.h"

#include <algorithm>
#include <stdexcept>

#include "media/export/clip_frame_state.h"

namespace kavro {
namespace {

std::size_t trackIndexOf(const TimelineDocument& document, const std::string& trackId) {
    const auto& tracks = document.tracks();
    const auto found = std::find_if(tracks.begin(), tracks.end(), matchesId(trackId));
    if (found == tracks.end())
        throw std::out_of_range("clip on a track the document does not hold: " + trackId);
    return static_cast<std::size_t>(found - tracks.begin());
}

// An animated channel comes back empty, and an empty optional never equals a number, so a changing
// rotation or opacity fails here. For x and y only presence counts: a constant 0.0 passes.
bool hasStillTransform(const TimelineClip& clip) {
    const auto x = constantChannelValue(clip, "x");
    const auto y = constantChannelValue(clip, "y");
    const auto scale = constantChannelValue(clip, "scale");
    const auto rotation = constantChannelValue(clip, "rotation");
    const auto opacity = constantChannelValue(clip, "opacity");
    return x && y && scale && *scale > 0.0 && rotation == 0.0 && opacity == 1.0;
}

double sectionEndMs(const ExportSection& section) {
    return sectionStartMs(section) + static_cast<double>(section.frameCount) * 1000.0 / section.fps;
}

// Whether the clip's fades (and, unless `ignoringTransition`, its incoming transition) are over or
// not begun at every frame of the section, and no dip into the next clip starts in it.
bool isShownInFull(const CompileContext& context, const TimelineClip& clip, bool ignoringTransition) {
    const ExportSection& section = context.section;
    // Times of the section's first and last frame relative to the clip. With a section from 2000
    // ms, 30 frames at 30 fps and a clip at 1500 ms, first is 500 and last is 500 + 29 * 1000 /
    // 30, about 1467: a 500 ms fade-in is over, a 600 ms transition is not.
    const double first = sectionStartMs(section) - static_cast<double>(clip.atMs);
    const double last = first + static_cast<double>(section.frameCount - 1) * 1000.0 / section.fps;
    const bool transitionOver = ignoringTransition || clip.transition.kind == "none" ||
                                first >= static_cast<double>(clip.transition.durationMs);
    // sectionEndMs lies one frame after the last frame's time, so a dip beginning exactly there
    // does not count.
    const TimelineClip* next = nextTransitionClip(context.document, clip);
    const bool dipsOut = next != nullptr && next->transition.kind == "dip" &&
                         static_cast<double>(next->atMs) < sectionEndMs(section);
    return transitionOver && !dipsOut && first >= static_cast<double>(clip.fadeInMs) &&
           last <= static_cast<double>(clipLength(clip) - clip.fadeOutMs);
}

bool isOpaqueMedia(const CompileContext& context, const TimelineClip& clip) {
    return clip.kind == ClipKind::video && context.singleClipAssets.count(clip.assetId) != 0 &&
           clip.mask.kind == "none" && hasStillTransform(clip);
}

bool coversTheFrame(const CompileContext& context, const TimelineClip& clip) {
    return constantChannelValue(clip, "x") == 0.5 && constantChannelValue(clip, "y") == 0.5 &&
           constantChannelValue(clip, "scale") == 1.0 && context.fillingAssets.count(clip.assetId) != 0;
}

std::vector<Layer> drawnLayers(const CompileContext& context) {
    struct Placed {
        Layer layer;
        std::size_t trackIndex;
    };
    std::vector<Placed> placed;
    int nextInput = 0;
    for (const auto& clip : context.section.clips) {
        // Numbered before the isDrawn test, because an undrawn video still takes up an input of
        // the run. Video, text, image get 0, -1, 1.
        const int input = readsPicture(clip) ? nextInput++ : -1;
        if (isDrawn(context.document, clip))
            placed.push_back({{&clip, input}, trackIndexOf(context.document, clip.trackId)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.trackIndex != b.trackIndex) return a.trackIndex < b.trackIndex;
        return a.layer.clip->atMs < b.layer.clip->atMs;
    });
    // The layers point at the clips inside context.section.clips, which must outlive them.
    std::vector<Layer> layers;
    for (const Placed& p : placed) layers.push_back(p.layer);
    return layers;
}

}  // namespace

std::optional<double> constantChannelValue(const TimelineClip& clip, std::string_view channel) {
    const auto* keyframes = clip.animation.find(channel);
    if (keyframes == nullptr || keyframes->empty()) return clipPropertyValueAt(clip, channel, 0.0);
    // Compared exactly: one keyframe that differs in the slightest makes the channel count as
    // animated.
    const double last = keyframes->back().value;
    const bool constant = std::all_of(keyframes->begin(), keyframes->end(),
                                      [last](const Keyframe& k) { return k.value == last; });
    return constant ? std::optional<double>(last) : std::nullopt;
}

std::vector<Layer> visibleLayers(const CompileContext& context) {
    std::vector<Layer> layers = drawnLayers(context);
    const auto top = std::find_if(layers.rbegin(), layers.rend(),
                                  [&](const Layer& layer) { return fillsFrame(context, *layer.clip); });
    // top.base() is one past the found layer, so std::prev lands on it and the erase stops short
    // of it: when B fills the frame, A, B, C becomes B, C.
    if (top != layers.rend()) layers.erase(layers.begin(), std::prev(top.base()));
    return layers;
}

bool hasOpaquePicture(const CompileContext& context, const TimelineClip& clip) {
    return clip.kind == ClipKind::video && context.singleClipAssets.count(clip.assetId) != 0 &&
           context.fillingAssets.count(clip.assetId) != 0;
}

bool isOpaqueThroughout(const CompileContext& context, const TimelineClip& clip) {
    return isOpaqueMedia(context, clip) && isShownInFull(context, clip, false);
}

bool fillsFrame(const CompileContext& context, const TimelineClip& clip) {
    return isOpaqueThroughout(context, clip) && coversTheFrame(context, clip);
}

// Transition timing is left out of this test: once the dissolve is over, fillsFrame is true for
// the clip as well.
bool dissolvesInOverTheFrame(const CompileContext& context, const TimelineClip& clip) {
    return clip.transition.kind == "dissolve" && isOpaqueMedia(context, clip) &&
           isShownInFull(context, clip, true) && coversTheFrame(context, clip);
}

}  // namespace kavro
