/*
 * Builds the ffmpeg filter chain for a clip that can be drawn without alpha compositing. One part
 * decides whether a section qualifies, by its visible layers and by the pixel format; the other
 * writes the chain. The public chain functions all end in fittedChain, differing only in where the
 * frames come from and whether a grade is inserted, and fittedChain asks placement for the crop,
 * scale and pad that move the picture.
 */
#include "media/export/single_clip_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "document/timeline_document.h"
#include "media/export/clip_visual_statements.h"
#include "media/export/color_grade_matrix.h"
#include "media/export/fixed_point.h"
#include "media/export/visible_layers.h"

namespace kavro {
namespace {

// Nearest even number: chroma-subsampled frames want even sizes and offsets.
std::int64_t even(double value) { return static_cast<std::int64_t>(std::round(value / 2.0)) * 2; }

// Works out the part of the scaled picture that lies inside the frame. At 1280x720 with x 0.3, y
// 0.6 and scale 0.5 the left edge is 384 - 320 = 64 and the top 432 - 180 = 252, so a 640x360
// picture is padded at 64:252. The default placement needs no filter at all.
std::string placement(const RenderSettings& settings, double x, double y, double scale) {
    if (x == 0.5 && y == 0.5 && scale == 1.0) return "";
    const auto width = static_cast<double>(settings.width);
    const auto height = static_cast<double>(settings.height);
    const double left = x * width - width * scale / 2.0;
    const double top = y * height - height * scale / 2.0;
    const double a = std::clamp(left, 0.0, width);
    const double b = std::clamp(left + width * scale, 0.0, width);
    const double c = std::clamp(top, 0.0, height);
    const double e = std::clamp(top + height * scale, 0.0, height);
    const std::int64_t shownWidth = even(b - a);
    const std::int64_t shownHeight = even(e - c);
    // With x at -1.5 both edges clamp to 0 and the width is 0, which scale and pad cannot use for
    // a picture; the whole frame is painted black instead.
    if (shownWidth < 2 || shownHeight < 2) return ",drawbox=c=black:t=fill";
    // Dividing by the scale turns frame distances back into pixels of the fitted picture: at scale
    // 2, centred in 1280x720, the crop is 640 wide from 320.
    std::string chain = ",crop=" + fmt4((b - a) / scale) + ":" + fmt4((e - c) / scale) + ":" +
                        fmt4((a - left) / scale) + ":" + fmt4((c - top) / scale) +
                        ":exact=1,scale=" + formatInteger(shownWidth) + ":" + formatInteger(shownHeight) +
                        ",setsar=1";
    if (shownWidth != settings.width || shownHeight != settings.height) {
        // Size and offset are rounded to even numbers separately and may together pass the edge: a
        // 1277 wide picture at 3 becomes 1278 at 4, so the offset is held to 2.
        const std::int64_t padX = std::clamp<std::int64_t>(even(a), 0, settings.width - shownWidth);
        const std::int64_t padY = std::clamp<std::int64_t>(even(c), 0, settings.height - shownHeight);
        chain += ",pad=" + formatInteger(settings.width) + ":" + formatInteger(settings.height) + ":" +
                 formatInteger(padX) + ":" + formatInteger(padY) + ":color=black";
    }
    return chain;
}

}  // namespace

// Names must match exactly; a layout with alpha such as yuva420p is not in the list and is
// refused.
bool allowsSingleClipPath(std::string_view pixelFormat) {
    static constexpr std::array<std::string_view, 11> kFormats{
        "yuv420p", "yuv422p", "yuv444p", "yuv420p10le", "yuv422p10le", "yuv444p10le",
        "nv12",    "p010le",  "rgb24",   "bgr24",       "yuvj420p"};
    return std::find(kFormats.begin(), kFormats.end(), pixelFormat) != kFormats.end();
}

std::optional<Layer> singleClipLayer(const CompileContext& context) {
    const std::vector<Layer> layers = visibleLayers(context);
    if (layers.size() != 1) return std::nullopt;
    const TimelineClip& clip = *layers.front().clip;
    if (!isNeutralGrade(clip.grade) || !isOpaqueThroughout(context, clip)) return std::nullopt;
    return layers.front();
}

bool takesSingleClipPath(const CompileContext& context) { return singleClipLayer(context).has_value(); }

namespace {

std::string inputSource(int input) { return "[" + formatInteger(input) + ":v]"; }

std::string fittedChain(const CompileContext& context, const TimelineClip& clip, const std::string& source,
                        const std::string& grade) {
    const RenderSettings& s = context.settings;
    const std::string w = formatInteger(s.width);
    const std::string h = formatInteger(s.height);
    // x, y and scale are read once for the whole clip, so each must have a constant value here.
    const std::string place = placement(s, *constantChannelValue(clip, "x"), *constantChannelValue(clip, "y"),
                                        *constantChannelValue(clip, "scale"));
    // Timestamps restart at zero before fps builds the output frames, since trim keeps the
    // source's times. tpad then repeats the last picture for one frame (0.040000 s at 25 fps),
    // which covers a stream that ends a frame short.
    return source + "setpts=PTS-STARTPTS,scale=" + w + ":" + h +
           ":force_original_aspect_ratio=decrease,setsar=1,pad=" + w + ":" + h +
           ":(ow-iw)/2:(oh-ih)/2:color=black,fps=" + formatInteger(s.fps) +
           ",tpad=stop_mode=clone:stop_duration=" + fmt6(1.0 / s.fps) + place + grade + ",format=yuv420p";
}

}  // namespace

std::string singleClipChain(const CompileContext& context, const TimelineClip& clip, int input) {
    return fittedChain(context, clip, inputSource(input), "");
}

std::string singleClipChainFrom(const CompileContext& context, const TimelineClip& clip,
                                const std::string& source) {
    return fittedChain(context, clip, source, "");
}

std::string opaqueClipChain(CompileContext& context, const TimelineClip& clip, int input, int number) {
    const std::string grade =
        isNeutralGrade(clip.grade) ? "" : "," + gradeFilterFor(context, clip.grade, number);
    return fittedChain(context, clip, inputSource(input), grade);
}

}  // namespace kavro
