// The compiler's rules one at a time; the golden tests show whole scripts.
#include "media/export/filter_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "document/clip_animation.h"
#include "document/tests/document_builders.h"
#include "media/export/clip_time_expressions.h"
#include "media/export/export_section.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/montage_sound.h"
#include "media/export/section_runs.h"
#include "media/export/single_clip_path.h"
#include "media/export/visible_layers.h"

namespace kavro {
namespace {

using test::asset;
using test::clip;

// Each document holds the same two assets, whether or not the clips use them: "m", 20 s long, and
// "p", an image with a length of 60 hours. Clips with media must name one of these ids.
TimelineDocument documentOf(std::vector<TimelineClip> clips,
                            std::vector<TimelineTrack> tracks = defaultTracks()) {
    test::DocumentParts parts;
    parts.clips = std::move(clips);
    parts.tracks = std::move(tracks);
    parts.assets = {asset("m", 20000), asset("p", 216'000'000, ClipKind::image)};
    return parts.build();
}

// Cuts the document at the settings' frame rate and takes one section; at() throws if there are
// fewer. The asset "m" is listed for the single-clip path but isn't marked as filling the frame,
// so it hides nothing until a test sets fillingAssets.
CompileContext contextFor(const TimelineDocument& document, std::size_t section = 0,
                          RenderSettings settings = {1920, 1080, 30, true}) {
    return CompileContext{
        document, cutExportSections(document, settings.fps).at(section), {{"m", true}}, settings, {"m"}, {},
        {}};
}

// Deepest nesting of parentheses in an expression.
int nestingDepth(const std::string& expression) {
    int depth = 0;
    int deepest = 0;
    for (char c : expression) {
        if (c == '(') deepest = std::max(deepest, ++depth);
        if (c == ')') --depth;
    }
    return deepest;
}

TEST(ChannelValue, BaseValueWithoutKeyframesAndAConstantForOne) {
    TimelineClip c = clip("c", "m", 0, 1000);
    c.y = 0.25;
    // A single keyframe holds before and after its time: the expression still tests against 300
    // ms, but both branches give 0.75. y has no keyframes and comes out as a bare number.
    c.animation = validateKeyframes({{"x", {{300, 0.75, "smooth"}}}});
    const TimelineDocument document = documentOf({c});
    const ClipTimeExpressions at(document, c, 0.0, "T*1000");
    EXPECT_EQ(at.channelValue("y"), "0.25000000");
    EXPECT_EQ(at.channelValue("x"), "if(lt(((T*1000)+0.00000000),300),0.75000000,0.75000000)");
}

TEST(ChannelValue, TwoKeyframesGiveTheSegmentBetweenThemEasedByTheFirst) {
    TimelineClip c = clip("c", "m", 1000, 1000);
    c.startMs = 500;
    c.endMs = 1500;
    c.animation = validateKeyframes({{"scale", {{600, 1.0, "smooth"}, {1000, 0.5, "linear"}}}});
    const TimelineDocument document = documentOf({c});
    // Section from 1200 ms: source time = t + 500 + 1200 - 1000.
    const ClipTimeExpressions at(document, c, 1200.0, "t*1000");
    // q is the source time. 100 ms into the section it is 800, so u is (800 - 600) / 400 = 0.5,
    // the smooth easing gives 0.5 * 0.5 * (3 - 1) = 0.5, and the scale is 1 - 0.5 * 0.5 = 0.75.
    // Before 600 and from 1000 on, the end values hold.
    const std::string q = "((t*1000)+700.00000000)";
    const std::string u = "max(0,min(1,((" + q.substr(1, q.size() - 2) + ")-600)/400))";
    EXPECT_EQ(at.channelValue("scale"), "if(lt(" + q + ",600),1.00000000,if(lt(" + q +
                                            ",1000),1.00000000+-0.50000000*((" + u + ")*(" + u + ")*(3-2*(" +
                                            u + "))),0.50000000))");
}

TEST(ChannelValue, AHundredKeyframesNestOnlyAFewLevelsDeep) {
    TimelineClip c = clip("c", "m", 0, 1000);
    std::vector<Keyframe> keyframes;
    for (int k = 0; k < 100; ++k) keyframes.push_back({k * 10LL, (k % 7) / 7.0, k % 2 ? "hold" : "linear"});
    c.animation = validateKeyframes({{"opacity", keyframes}});
    const TimelineDocument document = documentOf({c});
    const std::string expression = ClipTimeExpressions(document, c, 0.0, "T*1000").channelValue("opacity");
    // One lt() test per keyframe picks among the 101 stretches, seven if() levels deep at most.
    std::size_t tests = 0;
    for (auto at = expression.find("if(lt("); at != std::string::npos; at = expression.find("if(lt(", at + 1))
        ++tests;
    EXPECT_EQ(tests, 100u);
    // The tests form a tree, not a chain: seven choices between two tell up to 128 stretches
    // apart, while a chain would go a level deeper for each keyframe. Two brackets for each of the
    // seven levels, plus eight for the rest of the expression, give the limit of 22.
    EXPECT_LE(nestingDepth(expression), 7 * 2 + 8);
}

TEST(FadeAndTransitionFactor, FadesAndTheRampsOfBothTransitions) {
    TimelineClip first = clip("a", "m", 0, 1000);
    first.fadeInMs = 250;
    TimelineClip second = clip("b", "m", 600, 1000);
    // The second clip comes in at 600 ms, so both clips overlap for the 400 ms of the transition.
    // The expressions below count from a section that starts there, which makes the progress
    // t*1000/400 for both.
    second.transition = {"dip", 400};
    second.fadeOutMs = 100;
    const TimelineDocument document = documentOf({first, second});
    const ClipTimeExpressions outgoing(document, first, 600.0, "t*1000");
    // The clip is 600 ms old when the section starts, so its fade-in of 250 ms is over and 600 /
    // 250 is clamped to 1. The missing fade-out is written as a factor of 1.
    EXPECT_EQ(outgoing.fadesFactor(), "max(0,min(1,((t*1000)+600.00000000)/250))*1");
    EXPECT_EQ(outgoing.factor(FactorTarget::audio),
              outgoing.fadesFactor() + "*(1-(max(0,min(1,((t*1000)+0.00000000)/400))))");
    // Sound crosses over the whole overlap, but a dip takes the picture through zero: a quarter of
    // the way the outgoing one is at 1 - 2 * 0.25 = 0.5, and at the middle it is gone. Only then
    // does the incoming one rise, to (0.75 - 0.5) * 2 = 0.5 at three quarters.
    EXPECT_EQ(outgoing.factor(FactorTarget::video),
              outgoing.fadesFactor() + "*max(0,1-2*(max(0,min(1,((t*1000)+0.00000000)/400))))");
    const ClipTimeExpressions incoming(document, document.clips()[1], 600.0, "t*1000");
    const std::string p = "max(0,min(1,((t*1000)+0.00000000)/400))";
    EXPECT_EQ(incoming.fadesFactor(), "1*max(0,min(1,(1000-((t*1000)+0.00000000))/100))");
    EXPECT_EQ(incoming.factor(FactorTarget::audio), incoming.fadesFactor() + "*" + p);
    EXPECT_EQ(incoming.factor(FactorTarget::video),
              incoming.fadesFactor() + "*max(0,min(1,((" + p + ")-0.5)*2))");
}

TEST(WriteFilterGraphScript, TextClipsAskForTheirTextFileAndScaleTheFontToTheWidth) {
    TimelineClip title = test::textClip("t", 0, 1000, "Deux\nlignes");
    title.fontSize = 96;
    CompileContext context = contextFor(documentOf({title}), 0, {1280, 720, 30, true});
    const std::string script = writeFilterGraphScript(context);
    // The font size is meant for a width of 1920: 96 * 1280 / 1920 = 64. expansion=none makes
    // drawtext show a percent sign as it stands, and the text file keeps the line break out of the
    // script, where it would need escaping.
    EXPECT_NE(script.find("textfile=text_0.txt:expansion=none:fontsize=64.000000:"), std::string::npos);
    EXPECT_EQ(context.textFiles, (std::map<std::string, std::string>{{"text_0.txt", "Deux\nlignes"}}));
    EXPECT_TRUE(context.maskFiles.empty());
}

// A still title is drawn straight onto the picture below, its fade as the text's alpha; a moving
// or masked one is a layer of its own.
TEST(WriteFilterGraphScript, AStillTitleIsDrawnOntoThePictureBelow) {
    TimelineClip title = test::textClip("t", 0, 1000, "Titre");
    title.fadeInMs = 200;
    CompileContext context = contextFor(documentOf({title}));
    const std::string script = writeFilterGraphScript(context);
    EXPECT_NE(script.find("[base]drawtext=fontfile=font.ttf:textfile=text_0.txt:"), std::string::npos)
        << script;
    EXPECT_NE(script.find(":alpha='1.00000000*max(0,min(1,((t*1000)+0.00000000)/200))*1'[visual0]"),
              std::string::npos)
        << script;
    // drawtext has no mask of its own, so the title now gets a layer that is laid over the
    // picture. The context is built again because it was made from the title without the mask.
    title.mask.kind = "ellipse";
    context = contextFor(documentOf({title}));
    EXPECT_NE(writeFilterGraphScript(context).find("overlay="), std::string::npos);
}

TEST(WriteFilterGraphScript, MaskedClipsAskForTheirMaskByVisualNumber) {
    TimelineClip hidden = clip("h", "m", 0, 1000, "v1");
    TimelineClip masked = clip("k", "m", 0, 1000, "v2");
    masked.mask.kind = "ellipse";
    masked.mask.inverted = true;
    std::vector<TimelineTrack> tracks = defaultTracks();
    tracks[0].hidden = true;
    // The masked clip is listed first, so the script reads it as [0:v]; the hidden clip's input
    // isn't read, which the check for [1:v] shows. Masks are numbered by what is drawn.
    CompileContext context = contextFor(documentOf({masked, hidden}, tracks));
    const std::string script = writeFilterGraphScript(context);
    // The hidden clip draws nothing, so the masked one is visual 0 though it is the second input.
    ASSERT_EQ(context.maskFiles.size(), 1u);
    EXPECT_EQ(context.maskFiles.begin()->first, "mask_0.png");
    EXPECT_EQ(context.maskFiles.begin()->second, masked.mask);
    EXPECT_NE(script.find("[0:v]setpts"), std::string::npos);
    EXPECT_EQ(script.find("[1:v]"), std::string::npos);
    // A hidden track still sounds.
    EXPECT_EQ(compileMontageSound(context.document, context.assetHasAudio, 30, 30, 0).clips.size(), 2u);
}

TEST(WriteFilterGraphScript, AClipOnATrackTheDocumentLacksIsRefused) {
    CompileContext context = contextFor(documentOf({clip("c", "m", 0, 1000)}));
    // Changed in the section after the document was built, so the unknown track first shows when
    // the script is written. It must throw there rather than leave the clip out of the picture
    // unnoticed.
    context.section.clips[0].trackId = "gone";
    EXPECT_THROW(writeFilterGraphScript(context), std::out_of_range);
}

struct SingleClipCase {
    std::string name;
    ClipChanges changes;
    bool single;
};

class SingleClipPath : public testing::TestWithParam<SingleClipCase> {};

TEST_P(SingleClipPath, OnlyForAPlainStillVideoClip) {
    const TimelineClip c = copyClipWith(clip("c", "m", 0, 1000), GetParam().changes);
    CompileContext context = contextFor(documentOf({c}));
    EXPECT_EQ(takesSingleClipPath(context), GetParam().single);
    // Semicolons separate the statements of a filter graph. The single-clip path is one chain
    // without them, so this checks that the script follows the decision tested above.
    EXPECT_EQ(writeFilterGraphScript(context).find(';') == std::string::npos, GetParam().single);
}

// Keyframes that share one value move nothing, so such a clip still counts as still: the choice
// depends on the values, not on whether there are keyframes.
ClipAnimation constantScale(double value) {
    return validateKeyframes({{"scale", {{0, value, "linear"}, {500, value, "smooth"}}}});
}

// The single path crops, scales and pads, which is enough for a fixed place and size. Rotation,
// opacity, fades, grades and masks need the composing graph, and so does a position that changes
// between keyframes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleClipPath,
    testing::Values(SingleClipCase{"plain", {}, true},
                    SingleClipCase{"placed", {.scale = 0.5, .x = 0.2}, true},
                    SingleClipCase{"constant_keyframes", {.animation = constantScale(0.5)}, true},
                    SingleClipCase{
                        "moving", {.animation = validateKeyframes({{"x", {{0, 0.2}, {500, 0.3}}}})}, false},
                    SingleClipCase{"rotated", {.rotation = 5.0}, false},
                    SingleClipCase{"translucent", {.opacity = 0.5}, false},
                    SingleClipCase{"faded", {.fadeInMs = 100}, false},
                    SingleClipCase{"graded", {.grade = ColorGrade{.contrast = 0.1}}, false},
                    SingleClipCase{"masked", {.mask = ClipMask{.kind = "rectangle", .points = {}}}, false}),
    [](const testing::TestParamInfo<SingleClipCase>& info) { return info.param.name; });

TEST(SingleClipPath, NeedsMediaOfASupportedPixelFormatAndAVisibleTrack) {
    const TimelineDocument plain = documentOf({clip("c", "m", 0, 1000)});
    CompileContext context = contextFor(plain);
    context.singleClipAssets.clear();
    EXPECT_FALSE(takesSingleClipPath(context));
    std::vector<TimelineTrack> tracks = defaultTracks();
    tracks[0].hidden = true;
    EXPECT_FALSE(takesSingleClipPath(contextFor(documentOf({clip("c", "m", 0, 1000)}, tracks))));
    EXPECT_FALSE(takesSingleClipPath(
        contextFor(documentOf({clip("c", "m", 0, 1000), clip("d", "m", 0, 1000, "v2")}))));
}

// An opaque clip that fills the frame hides what lies below it: the section composes from it up.
TEST(VisibleLayers, AClipThatFillsTheFrameHidesTheOnesBelow) {
    TimelineClip title = test::textClip("t", 0, 1000);
    title.trackId = "v3";
    std::vector<TimelineTrack> tracks = defaultTracks();
    tracks.push_back({"v3", "V3", TrackKind::video});
    const TimelineDocument document =
        documentOf({clip("low", "m", 0, 1000), clip("top", "m", 0, 1000, "v2"), title}, tracks);
    CompileContext context = contextFor(document);
    EXPECT_EQ(visibleLayers(context).size(), 3u);  // not known to fill the frame: all are composed
    context.fillingAssets = {"m"};
    const std::vector<Layer> layers = visibleLayers(context);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].clip->id, "top");
    // The number is the clip's place among the section's inputs and isn't counted again after the
    // lower clip is dropped; otherwise the script would read the lower clip's file.
    EXPECT_EQ(layers[0].input, 1);
    EXPECT_EQ(layers[1].clip->id, "t");
    const std::string script = writeFilterGraphScript(context);
    EXPECT_EQ(script.find("[base]"), std::string::npos) << script;
    EXPECT_EQ(script.find("[0:v]"), std::string::npos) << script;
    // Without the title, the top clip alone takes the single-clip path.
    context.document = documentOf({clip("low", "m", 0, 1000), clip("top", "m", 0, 1000, "v2")});
    // The section lists the clips of the document it was cut from, so it is cut again after the
    // document changes. fillingAssets is still set, which leaves one visible layer.
    context.section = cutExportSections(context.document, 30).at(0);
    EXPECT_TRUE(takesSingleClipPath(context));
}

// Runs of about a share each for three encoders: long sections cut, short ones drawn together up to
// a share and a half, plain or composed; never below two seconds. Plain sections alone are one run.
TEST(PlanSectionRuns, SharesTheMontageOutAmongTheEncoders) {
    const auto plan = [](const TimelineDocument& document, int runsAtOnce) {
        const CompileContext media = contextFor(document);
        std::vector<std::pair<std::int64_t, bool>> runs;  // frames, plain
        for (const SectionRun& run : planSectionRuns(media, cutExportSections(document, 30), runsAtOnce))
            runs.emplace_back(spanOf(run).frameCount, run.plain);
        return runs;
    };
    using Runs = std::vector<std::pair<std::int64_t, bool>>;
    test::DocumentParts parts;
    parts.assets = {test::asset("m", 600'000)};
    parts.clips = {clip("long", "m", 0, 60'000)};
    EXPECT_EQ(plan(parts.build(), 3), (Runs{{1800, true}}));  // plain alone: one run
    std::vector<TimelineClip> cuts;
    for (int k = 0; k < 30; ++k) cuts.push_back(clip("c" + std::to_string(k), "m", k * 2000, 2000));
    TimelineClip turned = copyClipWith(clip("turned", "m", 60'000, 90'000), {.rotation = 5.0});
    cuts.push_back(turned);
    parts.clips = cuts;
    // The cuts and the turned clip make 1800 + 2700 = 4500 frames, a share of 1500 for each of
    // three runs. The cuts stay in one run, as 1800 is below a share and a half (2250); the turned
    // clip is above it and is cut into two halves of 1350.
    EXPECT_EQ(plan(parts.build(), 3), (Runs{{1800, true}, {1350, false}, {1350, false}}));
    // Cut in three, a clip fading in is composed only where the fade acts.
    TimelineClip faded = clip("f", "m", 0, 6000);
    // The fade lasts 15 frames and the clip 180, so with 60 frames a run the fade ends inside the
    // first run and the other two stay plain.
    faded.fadeInMs = 500;
    parts.clips = {faded};
    EXPECT_EQ(plan(parts.build(), 3), (Runs{{60, false}, {60, true}, {60, true}}));
    // A composed section is drawn with its neighbours up to a share and a half: fewer ffmpeg starts.
    parts.clips = {clip("a", "m", 0, 1000), copyClipWith(clip("g", "m", 1000, 1000), {.rotation = 5.0}),
                   clip("b", "m", 2000, 1000)};
    // Three sections of 30 frames: a share of 30 is below two seconds, so 60 counts instead, and a
    // share and a half, 90, takes them all. The one turned clip makes the whole run composed.
    EXPECT_EQ(plan(parts.build(), 3), (Runs{{90, false}}));
}

TEST(SingleClipPath, PixelFormatsThatMayTakeIt) {
    for (const char* format : {"yuv420p", "yuvj420p", "yuv444p10le", "nv12", "p010le", "rgb24", "bgr24"}) {
        EXPECT_TRUE(allowsSingleClipPath(format)) << format;
    }
    // The refused formats have an alpha channel, no colour or 12 bits a sample. Names are compared
    // exactly, so an empty one and one in capitals are refused too.
    for (const char* format : {"yuva420p", "rgba", "gray", "yuv420p12le", "", "YUV420P"}) {
        EXPECT_FALSE(allowsSingleClipPath(format)) << format;
    }
}

TEST(SingleClipPath, APictureWhollyOutsideTheFrameIsBlack) {
    // At half size the picture is 960 px wide and centred at 2.9 * 1920 = 5568, so its left edge,
    // 5088, lies beyond the frame's 1920. No part is left to crop, so the frame is painted black
    // instead.
    const TimelineClip c = copyClipWith(clip("c", "m", 0, 1000), {.scale = 0.5, .x = 2.9});
    const CompileContext context = contextFor(documentOf({c}));
    EXPECT_TRUE(singleClipChain(context, c, 0).ends_with(",drawbox=c=black:t=fill,format=yuv420p"));
}

TEST(SingleClipPath, APartlyShownPictureIsCroppedScaledAndPadded) {
    // Scale 0.5 centred at x 0.1: left edge at -288 px; 672 px (1344 px of source, from 576) stay in frame.
    const TimelineClip c = copyClipWith(clip("c", "m", 0, 1000), {.scale = 0.5, .x = 0.1});
    const CompileContext context = contextFor(documentOf({c}));
    // The crop is in source pixels: 288 px cut off at half size are 576. The height stays whole,
    // 1080 scaled to 540, and the padding centres it: (1080 - 540) / 2 = 270. exact=1 keeps crop
    // from rounding to whole chroma samples.
    EXPECT_TRUE(singleClipChain(context, c, 0)
                    .ends_with(",crop=1344.0000:1080.0000:576.0000:0.0000:exact=1,scale=672:540,setsar=1,"
                               "pad=1920:1080:0:270:color=black,format=yuv420p"));
}

TEST(BuildFfmpegArguments, InputsSeekToTheSectionAndImagesLoop) {
    TimelineClip video = clip("c", "m", 0, 2000);
    video.startMs = 1000;
    video.endMs = 3000;
    const TimelineClip still = clip("i", "p", 500, 1500, "v2", ClipKind::image);
    TimelineClip title = test::textClip("t", 0, 2000);
    title.trackId = "v3";
    title.atMs = 500;
    title.endMs = 1500;
    std::vector<TimelineTrack> tracks = defaultTracks();
    tracks.push_back({"v3", "V3", TrackKind::video});
    const TimelineDocument document = documentOf({video, title, still}, tracks);
    const ExportSection section = cutExportSections(document, 30).at(1);  // 500..2000 ms
    // The section starts 500 ms into a clip whose source starts at 1000 ms, so the seek goes to
    // 1.5 s. Each input is read for the section's 1.5 s plus one frame, 1.533333 s, and -frames:v
    // 45 sets the exact end. The title lies between the two clips in the list but has no input, as
    // the filter draws its text. An input's options must stand before its -i to apply to it.
    const ArgumentList arguments = buildFfmpegArguments(section, {{"m", "/a/m.mov"}, {"p", "/a/p.png"}},
                                                        {1920, 1080, 30, false}, "section_1.mkv", true);
    // Two decoder threads per input, the filters as many as they want; the sound is rendered apart.
    EXPECT_EQ(arguments, (ArgumentList{"-nostdin",
                                       "-v",
                                       "error",
                                       "-n",
                                       "-ss",
                                       "1.500000",
                                       "-t",
                                       "1.533333",
                                       "-threads",
                                       "2",
                                       "-i",
                                       "file:/a/m.mov",
                                       "-loop",
                                       "1",
                                       "-framerate",
                                       "30",
                                       "-t",
                                       "1.533333",
                                       "-threads",
                                       "2",
                                       "-i",
                                       "file:/a/p.png",
                                       "-filter_complex_script",
                                       "composition.ffscript",
                                       "-map",
                                       "[video]",
                                       "-frames:v",
                                       "45",
                                       "-c:v",
                                       "h264_nvenc",
                                       "-preset",
                                       "p4",
                                       "-rc",
                                       "vbr",
                                       "-cq",
                                       "20",
                                       "-b:v",
                                       "0",
                                       "-pix_fmt",
                                       "yuv420p",
                                       "section_1.mkv"}));
}

TEST(BuildFfmpegArguments, SoftwareEncoderPresetFollowsTheMode) {
    EXPECT_EQ(videoEncoderArguments({1920, 1080, 30, true}),
              (ArgumentList{"-c:v", "libx264", "-threads", "4", "-preset", "veryfast", "-crf", "20"}));
    EXPECT_EQ(videoEncoderArguments({1920, 1080, 30, true}, 12)[3], "12");
    EXPECT_EQ(videoEncoderArguments({1920, 1080, 30, false})[5], "medium");
}

TEST(BuildFfmpegArguments, RefusesMissingAndRelativeMediaPaths) {
    const TimelineDocument document = documentOf({clip("c", "m", 0, 1000)});
    const ExportSection section = cutExportSections(document, 30).at(0);
    EXPECT_THROW(buildFfmpegArguments(section, {}, {}, "out.mkv", false), std::invalid_argument);
    EXPECT_THROW(buildFfmpegArguments(section, {{"m", "media/m.mp4"}}, {}, "out.mkv", false),
                 std::invalid_argument);
    // The length is given because the literal alone would end at the zero byte and leave a plain
    // "/a". A command-line argument ends there too, so such a path would name another file.
    EXPECT_THROW(mediaFileInput(std::string("/a\0b", 4)), std::invalid_argument);
    // With the file: prefix ffmpeg takes the rest as a path; without it, the part before a colon
    // could be read as a protocol.
    EXPECT_EQ(mediaFileInput("/-i weird:name.mp4"), "file:/-i weird:name.mp4");
}

}  // namespace
}  // namespace kavro
