/*
 * Writes the ffmpeg filter statements that lay one clip over the picture below it and returns the
 * label of the result. Plain text is drawn straight onto that picture; other clips pass from
 * source to mask, opacity and grade, transform and overlay, each step reading the label the last
 * one wrote. Steps with no effect are skipped and their input label is passed on. The clip's
 * `number` is part of labels and file names, so it must differ between clips of one graph. Texts,
 * masks, cubes and commands are registered in the context under the names the statements use.
 */
#include "media/export/clip_visual_statements.h"

#include <algorithm>
#include <array>

#include "media/export/clip_frame_state.h"
#include "media/export/clip_time_expressions.h"
#include "media/export/color_grade_matrix.h"
#include "media/export/fixed_point.h"
#include "media/export/joined_text.h"
#include "media/export/visible_layers.h"

namespace kavro {
namespace {

std::string label(const std::string& name, int number) { return name + formatInteger(number); }
std::string bracketed(const std::string& name) { return "[" + name + "]"; }

std::string exportSize(const RenderSettings& settings) {
    return formatInteger(settings.width) + "x" + formatInteger(settings.height);
}

// The layer leaves here at the export's size, with transparent bars where the proportions differ:
// a square picture in 1920x1080 becomes 1080x1080 with bars of 420 on the left and right. Later
// steps count on this size. tpad repeats the last picture for one frame, 0.04 s at 25 fps, which
// covers an input that ends just short.
std::string mediaSource(const CompileContext& context, int input, const std::string& raw) {
    const RenderSettings& s = context.settings;
    const std::string w = formatInteger(s.width);
    const std::string h = formatInteger(s.height);
    return "[" + formatInteger(input) + ":v]setpts=PTS-STARTPTS,format=rgba,scale=" + w + ":" + h +
           ":force_original_aspect_ratio=decrease,setsar=1,pad=" + w + ":" + h +
           ":(ow-iw)/2:(oh-ih)/2:color=black@0,fps=" + formatInteger(s.fps) +
           ",tpad=stop_mode=clone:stop_duration=" + fmt6(1.0 / s.fps) + bracketed(raw);
}

// The clip's text, white and centred, its size following the export's width.
std::string drawText(CompileContext& context, const TimelineClip& clip, int number) {
    const std::string file = "text_" + formatInteger(number) + ".txt";
    // Goes through a file, with expansion off, so quotes, colons and percent signs in the text
    // need no escaping.
    context.textFiles[file] = clip.text;
    // fontSize is meant for a width of 1920: 48 becomes 48 * 1280 / 1920 = 32 at 1280.
    return "drawtext=fontfile=font.ttf:textfile=" + file +
           ":expansion=none:fontsize=" + fmt6(clip.fontSize * context.settings.width / 1920.0) +
           ":fontcolor=white:x=(w-text_w)/2:y=(h-text_h)/2";
}

// There is no input to read, so a transparent picture of the export's size and the section's
// length carries the text through the same steps as media.
std::string textSource(CompileContext& context, const TimelineClip& clip, int number,
                       const std::string& raw) {
    const RenderSettings& s = context.settings;
    return "color=c=black@0:s=" + exportSize(s) + ":r=" + formatInteger(s.fps) +
           ":d=" + fmt6(sectionDurationSeconds(context.section)) + ",format=rgba," +
           drawText(context, clip, number) + bracketed(raw);
}

// Multiplies the picture's alpha by the mask image; returns the masked label.
std::string appendMask(std::vector<std::string>& statements, CompileContext& context,
                       const TimelineClip& clip, int number, const std::string& raw) {
    const std::string file = "mask_" + formatInteger(number) + ".png";
    context.maskFiles[file] = clip.mask;
    const std::string mask = label("mask", number);
    const std::string foreground = label("foreground", number);
    const std::string alphaSource = label("alphasource", number);
    const std::string sourceAlpha = label("sourcealpha", number);
    const std::string alpha = label("alpha", number);
    const std::string masked = label("masked", number);
    statements.push_back("movie=" + file + ",scale=" + formatInteger(context.settings.width) + ":" +
                         formatInteger(context.settings.height) + ",format=gray" + bracketed(mask));
    if (hasOpaquePicture(context, clip)) {
        // Its own alpha is opaque everywhere: the mask is the alpha.
        statements.push_back(bracketed(raw) + bracketed(mask) + "alphamerge" + bracketed(masked));
        return masked;
    }
    // alphamerge replaces the alpha instead of multiplying it, so the picture's own alpha is taken
    // out and multiplied with the mask first. Both paths need the picture, and a label can be read
    // only once, hence the split.
    statements.push_back(bracketed(raw) + "split" + bracketed(foreground) + bracketed(alphaSource));
    statements.push_back(bracketed(alphaSource) + "alphaextract" + bracketed(sourceAlpha));
    statements.push_back(bracketed(sourceAlpha) + bracketed(mask) + "blend=all_mode=multiply" +
                         bracketed(alpha));
    statements.push_back(bracketed(foreground) + bracketed(alpha) + "alphamerge" + bracketed(masked));
    return masked;
}

// alpha=1 makes the filter change the alpha only; without it the colours would fade to black.
std::string alphaFade(const char* direction, double startSeconds, double seconds) {
    return std::string("fade=t=") + direction + ":st=" + fmt8(startSeconds) + ":d=" + fmt8(seconds) +
           ":alpha=1";
}

// Fades, transitions and the constant opacity as fade and mixer filters on clip-local time, then the
// grade; empty when none of them changes the picture.
std::string fixedOpacityChain(CompileContext& context, const TimelineClip& clip, int number) {
    // A section at 4000 ms and a clip at 1000 ms give 3000: the section's first frame gets clip
    // time 3 s, so a fade that began before the section is picked up midway.
    const double offsetMs = sectionStartMs(context.section) - static_cast<double>(clip.atMs);
    const auto length = static_cast<double>(clipLength(clip));
    std::string fades;
    const auto add = [&fades](const std::string& filter) { fades += "," + filter; };
    // Each fade multiplies the alpha it receives, so a chain of them gives the same product as the
    // clip state.
    if (clip.fadeInMs > 0) add(alphaFade("in", 0.0, static_cast<double>(clip.fadeInMs) / 1000.0));
    if (clip.fadeOutMs > 0) {
        const auto fadeOut = static_cast<double>(clip.fadeOutMs);
        add(alphaFade("out", (length - fadeOut) / 1000.0, fadeOut / 1000.0));
    }
    const auto transitionMs = static_cast<double>(clip.transition.durationMs);
    if (clip.transition.kind == "dissolve") add(alphaFade("in", 0.0, transitionMs / 1000.0));
    // The first half stays transparent and the second half rises: a 1000 ms dip gives st=0.5 and
    // d=0.5.
    if (clip.transition.kind == "dip") add(alphaFade("in", transitionMs / 2000.0, transitionMs / 2000.0));
    const TimelineClip* next = nextTransitionClip(context.document, clip);
    if (next != nullptr && next->transition.kind == "dip") {
        add(alphaFade("out", static_cast<double>(next->atMs - clip.atMs) / 1000.0,
                      static_cast<double>(next->transition.durationMs) / 2000.0));
    }
    std::vector<std::string> chain;
    // The fades read clip-local time; the picture then goes on from 0 again.
    if (!fades.empty())
        chain.push_back("setpts=PTS+" + fmt8(offsetMs / 1000.0) + "/TB" + fades + ",setpts=PTS-STARTPTS");
    if (clip.opacity != 1.0) chain.push_back("colorchannelmixer=aa=" + fmt8(clip.opacity));
    if (!isNeutralGrade(clip.grade)) chain.push_back(gradeFilterFor(context, clip.grade, number));
    return joinedText(chain, ",");
}

// The alpha gain at every frame of the section (keyframed opacity times fades and transitions, as
// the clip state gives it), as sendcmd commands for the mixer `target`: each set half a frame before
// its frame, and only where it changes.
std::string opacityCommands(const CompileContext& context, const TimelineClip& clip,
                            const std::string& target) {
    const ExportSection& section = context.section;
    std::string commands;
    // Outside 0 to 1, so frame 0 always writes a command.
    double previous = -1.0;
    for (std::int64_t frame = 0; frame < section.frameCount; ++frame) {
        const double timeMs = sectionStartMs(section) + static_cast<double>(frame) * 1000.0 / section.fps;
        const double opacity = std::clamp(clipTransformAt(context.document, clip, timeMs).opacity, 0.0, 1.0);
        if (opacity == previous) continue;
        previous = opacity;
        // Half a frame early, so rounding of the time cannot make a command miss its frame: at 25
        // fps frame 3 is shown at 0.12 s and its command is set at 0.1 s. Frame 0 would fall at a
        // negative time, so it uses 0.
        const double at = frame == 0 ? 0.0 : (static_cast<double>(frame) - 0.5) / section.fps;
        commands += fmt6(at) + " " + target + " aa " + fmt8(opacity) + ";\n";
    }
    return commands;
}

// Keyframed opacity times fades and transitions: the alpha gain of a channel mixer, set before each
// frame from a command file. One multiplication per pixel instead of an expression evaluated for
// each of them.
void appendAnimatedOpacity(std::vector<std::string>& statements, CompileContext& context,
                           const TimelineClip& clip, int number, const std::string& in,
                           const std::string& prepared) {
    const std::string commands = "opacity_" + formatInteger(number) + ".cmd";
    // The instance name after @ ties the commands to this clip's mixer; the bare filter name would
    // reach every colorchannelmixer in the graph.
    const std::string target = "colorchannelmixer@opacity" + formatInteger(number);
    context.textFiles[commands] = opacityCommands(context, clip, target);
    const std::string grade =
        isNeutralGrade(clip.grade) ? "" : gradeFilterFor(context, clip.grade, number) + ",";
    statements.push_back(bracketed(in) + grade + "sendcmd=f=" + commands + "," + target +
                         bracketed(prepared));
}

bool hasKeyframes(const TimelineClip& clip, std::string_view channel) {
    const auto* keyframes = clip.animation.find(channel);
    return keyframes != nullptr && !keyframes->empty();
}

// The keyframes are checked as well as the base values, since a channel may rest at its default
// and still move. Dissolve and dip change only the alpha, so slide is the one transition that
// rules a clip out.
bool isStill(const TimelineClip& clip) {
    for (const char* channel : {"x", "y", "scale", "rotation"}) {
        if (hasKeyframes(clip, channel)) return false;
    }
    return clip.x == 0.5 && clip.y == 0.5 && clip.scale == 1.0 && clip.rotation == 0.0 &&
           clip.transition.kind != "slide";
}

bool isPlainText(const TimelineClip& clip) {
    return clip.kind == ClipKind::text && clip.mask.kind == "none" && !hasKeyframes(clip, "opacity") &&
           isStill(clip);
}

}  // namespace

std::string gradeFilterFor(CompileContext& context, const ColorGrade& grade, int number) {
    const std::string cube = "grade_" + formatInteger(number) + ".cube";
    // The file is registered only when the grade needs one; gradeFilter gets the name in either
    // case.
    if (gradeNeedsCube(grade)) context.textFiles[cube] = gradeCube(grade);
    return gradeFilter(grade, cube);
}

std::string transformFilter(const CompileContext& context, const TimelineClip& clip) {
    const RenderSettings& s = context.settings;
    const ClipTimeExpressions at(context.document, clip, sectionStartMs(context.section),
                                 "on*1000/" + formatInteger(s.fps));
    std::string x = at.channelValue("x");
    // Starts one width to the right and comes to rest at x: x = 0.5 and progress 0.25 give 1.25.
    if (clip.transition.kind == "slide") x = "(" + x + ")+1-(" + at.transitionProgress() + ")";
    const std::string y = at.channelValue("y");
    const std::string scale = at.channelValue("scale");
    const std::string angle = "(" + at.channelValue("rotation") + ")*PI/180";
    const std::string cosine = "cos(" + angle + ")";
    const std::string sine = "sin(" + angle + ")";
    std::string pairs;
    for (int corner = 0; corner < 4; ++corner) {
        // Corners run top left, top right, bottom left, bottom right, the order perspective
        // expects. W is its input's width, the 4 added pixels included: at 1920 wide, centred and
        // unscaled, x0 is 2 + 960 - 962 = 0, the untouched place.
        const std::string a = corner % 2 == 0 ? "-(W/2)" : "(W/2)";
        const std::string b = corner < 2 ? "-(H/2)" : "(H/2)";
        const std::string n = formatInteger(corner);
        if (corner > 0) pairs += ':';
        pairs += "x" + n + "='2+(" + x + ")*" + formatInteger(s.width) + "+(" + scale + ")*((" + a + ")*" +
                 cosine + "-(" + b + ")*" + sine + ")'";
        pairs += ":y" + n + "='2+(" + y + ")*" + formatInteger(s.height) + "+(" + scale + ")*((" + a + ")*" +
                 sine + "+(" + b + ")*" + cosine + ")'";
    }
    // The border of 2 transparent pixels gives perspective something transparent to repeat outside
    // the moved picture; without it the picture's edge would be smeared over the rest. The crop
    // takes the border off again, which is why the coordinates carry a 2.
    return "pad=iw+4:ih+4:2:2:color=black@0,perspective=sense=destination:eval=frame:" + pairs +
           ",crop=" + formatInteger(s.width) + ":" + formatInteger(s.height) + ":2:2";
}

std::string appendClipVisualStatements(std::vector<std::string>& statements, CompileContext& context,
                                       const TimelineClip& clip, int number, int input,
                                       const std::string& previous) {
    const std::string visual = label("visual", number);
    if (isPlainText(clip)) {
        // Drawn straight onto the picture below, its fades and transitions as the text's alpha: the
        // same blend as a transparent layer laid over it, without the layer.
        const ClipTimeExpressions at(context.document, clip, sectionStartMs(context.section), "t*1000");
        const std::string factor = at.factor(FactorTarget::video);
        const std::string alpha = clip.opacity == 1.0 && factor == "1*1"
                                      ? ""
                                      : ":alpha='" + fmt8(clip.opacity) + "*" + factor + "'";
        statements.push_back(bracketed(previous) + drawText(context, clip, number) + alpha +
                             bracketed(visual));
        return visual;
    }
    const std::string raw = label("raw", number);
    statements.push_back(clip.kind == ClipKind::text ? textSource(context, clip, number, raw)
                                                     : mediaSource(context, input, raw));
    const std::string shaped =
        clip.mask.kind == "none" ? raw : appendMask(statements, context, clip, number, raw);
    std::string prepared = label("prepared", number);
    // The command file already covers fades and transitions, so the fixed chain must not be added
    // on top, or they would be applied twice.
    if (hasKeyframes(clip, "opacity")) {
        appendAnimatedOpacity(statements, context, clip, number, shaped, prepared);
    } else if (const std::string chain = fixedOpacityChain(context, clip, number); !chain.empty()) {
        statements.push_back(bracketed(shaped) + chain + bracketed(prepared));
    } else {
        prepared = shaped;
    }
    std::string transformed = label("transformed", number);
    if (isStill(clip)) {
        transformed = prepared;
    } else {
        statements.push_back(bracketed(prepared) + transformFilter(context, clip) + bracketed(transformed));
    }
    // When the clip's layer ends, the picture below passes through instead of the last frame
    // staying on.
    statements.push_back(bracketed(previous) + bracketed(transformed) +
                         "overlay=x=0:y=0:eof_action=pass:repeatlast=0:format=auto" + bracketed(visual));
    return visual;
}

}  // namespace kavro
