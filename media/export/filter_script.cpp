/*
 * Builds one section's filter graph by passing the label of the picture so far from layer to
 * layer, starting at the bottom. When a single clip can stand for the whole section, one chain is
 * the whole script. Otherwise the statements start from an opaque bottom clip or a black base, and
 * each further layer reads `last` and returns the label it wrote. The side-file maps are emptied
 * first, so a reused context keeps nothing from an earlier section.
 */
#include "media/export/filter_script.h"

#include <vector>

#include "media/export/clip_visual_statements.h"
#include "media/export/fixed_point.h"
#include "media/export/joined_text.h"
#include "media/export/single_clip_path.h"
#include "media/export/visible_layers.h"

namespace kavro {
namespace {

std::string blackBase(const CompileContext& context) {
    const RenderSettings& s = context.settings;
    return "color=c=black:s=" + formatInteger(s.width) + "x" + formatInteger(s.height) +
           ":r=" + formatInteger(s.fps) + ":d=" + fmt6(sectionDurationSeconds(context.section)) +
           ",format=yuv420p[base]";
}

// The clip dissolving in over the opaque picture `below`, as a cross-fade of the two in yuv420p:
// the same mix as drawing it on top with the dissolve's opacity, without the alpha work.
std::string appendCrossFade(std::vector<std::string>& statements, CompileContext& context, const Layer& layer,
                            int number, const std::string& below) {
    const TimelineClip& clip = *layer.clip;
    const std::string incoming = "layer" + formatInteger(number);
    const std::string visual = "visual" + formatInteger(number);
    statements.push_back(opaqueClipChain(context, clip, layer.input, number) + "[" + incoming + "]");
    // xfade counts its offset from the start of the section's picture, not of the montage: a clip
    // at 12500 ms in a section starting at 12000 ms gives 0.500000.
    const double startsAt = (static_cast<double>(clip.atMs) - sectionStartMs(context.section)) / 1000.0;
    statements.push_back("[" + below + "][" + incoming + "]xfade=transition=fade:duration=" +
                         fmt6(static_cast<double>(clip.transition.durationMs) / 1000.0) +
                         ":offset=" + fmt6(startsAt) + "[" + visual + "]");
    return visual;
}

}  // namespace

std::string writeFilterGraphScript(CompileContext& context) {
    context.textFiles.clear();
    context.maskFiles.clear();
    const std::vector<Layer> layers = visibleLayers(context);
    if (const auto single = singleClipLayer(context)) {
        return singleClipChain(context, *single->clip, single->input) + "[video]";
    }
    std::vector<std::string> statements;
    std::string last = "base";
    std::size_t next = 0;
    if (!layers.empty() && isOpaqueThroughout(context, *layers.front().clip)) {
        // Padded with opaque black itself, the bottom clip needs no black base.
        last = "visual0";
        statements.push_back(opaqueClipChain(context, *layers.front().clip, layers.front().input, 0) + "[" +
                             last + "]");
        next = 1;
        // The cross-fade needs an opaque picture below, so it is tried here, directly above an
        // opaque bottom clip, and not in the loop.
        if (layers.size() > 1 && dissolvesInOverTheFrame(context, *layers[1].clip)) {
            last = appendCrossFade(statements, context, layers[1], 1, last);
            next = 2;
        }
    } else {
        statements.push_back(blackBase(context));
    }
    // Goes on at the first layer not yet drawn: 0 over the black base, 1 over an opaque bottom
    // clip, 2 after a cross-fade.
    for (; next < layers.size(); ++next) {
        last = appendClipVisualStatements(statements, context, *layers[next].clip, static_cast<int>(next),
                                          layers[next].input, last);
    }
    // With no layers `last` is still "base", so the section comes out black.
    statements.push_back("[" + last + "]format=yuv420p[video]");
    return joinedText(statements, ";\n");
}

}  // namespace kavro
