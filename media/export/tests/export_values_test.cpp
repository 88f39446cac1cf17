// Numbers, grade matrix, clip state, sections, progress lines and speed render: the pure pieces of
// the export, each against values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "document/clip_animation.h"
#include "document/tests/document_builders.h"
#include "media/export/clip_frame_state.h"
#include "media/export/color_grade_matrix.h"
#include "media/export/export_section.h"
#include "media/export/fixed_point.h"
#include "media/export/progress_line.h"
#include "media/export/speed_render_arguments.h"

namespace kavro {
namespace {

using test::asset;
using test::clip;

// Both media last 20 seconds, longer than the source span of any clip the tests place on them.
TimelineDocument documentOf(std::vector<TimelineClip> clips) {
    test::DocumentParts parts;
    parts.clips = std::move(clips);
    parts.assets = {asset("m", 20000), asset("s", 20000, ClipKind::audio)};
    return parts.build();
}

TEST(FixedPoint, WritesPlainDecimalsWithoutExponentOrNegativeZero) {
    EXPECT_EQ(fmt8(0.0), "0.00000000");
    EXPECT_EQ(fmt8(-0.0), "0.00000000");
    // A tiny negative number rounds to zero and must lose its sign as well, or the text would be
    // "-0.00000000".
    EXPECT_EQ(fmt8(-1e-12), "0.00000000");
    EXPECT_EQ(fmt8(-0.25), "-0.25000000");
    EXPECT_EQ(fmt6(1.0 / 30.0), "0.033333");
    EXPECT_EQ(fmt4(1e20), "100000000000000000000.0000");
    EXPECT_EQ(fmt6(2.0000005), "2.000001");
    EXPECT_EQ(formatDecimal(2.0), "2");
    // A shortest-form conversion such as std::to_chars without a format would write 1e-04 here and
    // 1e+05 for the next value; formatDecimal must keep to plain digits.
    EXPECT_EQ(formatDecimal(0.0001), "0.0001");
    EXPECT_EQ(formatDecimal(100000.0), "100000");
    // Sixteen digits are the fewest that read back as the same double.
    EXPECT_EQ(formatDecimal(1.0 / 3.0), "0.3333333333333333");
}

// Without the exception, text such as "nan" or "inf" could end up in a filter.
TEST(FixedPoint, RefusesNonFiniteValues) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(fmt8(value), std::domain_error);
        EXPECT_THROW(formatDecimal(value), std::domain_error);
    }
}

// The matrix has four rows (red, green, blue, alpha) of five columns: the four input channels and
// an offset. The ones therefore stand at 0, 6, 12 and 18.
TEST(ColorGradeMatrix, NeutralGradeIsTheIdentity) {
    const ColorMatrix m = colorGradeMatrix({});
    const ColorMatrix identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], identity[i], 1e-15) << i;
    EXPECT_TRUE(isNeutralGrade({}));
    // Vibrance must count as well; a check of the other fields alone would drop a grade that only
    // sets it.
    EXPECT_FALSE(isNeutralGrade({.vibrance = 0.1}));
}

TEST(ColorGradeMatrix, CombinesExposureContrastSaturationTemperatureAndBrightness) {
    const ColorMatrix m = colorGradeMatrix({.brightness = 0.1,
                                            .exposure = 1.0,
                                            .contrast = 0.5,
                                            .saturation = 0.0,
                                            .temperature = 1.0,
                                            .vibrance = 0.0});
    // gain 2 × 1.5 = 3, saturation 0: each row is the luma weights, warmed red and cooled blue.
    EXPECT_NEAR(m[0], 3 * 1.15 * 0.2126, 1e-12);
    // Index 1 is green's share of the red output, so it carries red's warming factor of 1.15 and
    // not a factor of green.
    EXPECT_NEAR(m[1], 3 * 1.15 * 0.7152, 1e-12);
    EXPECT_NEAR(m[6], 3 * 0.7152, 1e-12);
    EXPECT_NEAR(m[12], 3 * 0.85 * 0.0722, 1e-12);
    // Contrast turns about mid-grey: 0.5 - 0.5 × 1.5 = -0.25. Brightness adds 0.1, and the sum is
    // scaled to 0..255, giving -38.25. Temperature does not touch the offset.
    EXPECT_NEAR(m[4], (0.1 - 0.25) * 255, 1e-12);
    // Alpha neither leaks into red nor changes itself: its own factor stays 1 and its offset 0.
    EXPECT_EQ(m[3], 0.0);
    EXPECT_EQ(m[18], 1.0);
    EXPECT_EQ(m[19], 0.0);
}

// A channel mixer takes coefficients up to 2 and has no constant term, so it serves only grades
// within those limits. Saturation 0 does: every output channel gets the same three luma weights.
// The other grades must name the table file passed in.
TEST(GradeFilter, MixerWithoutOffsetColourTableOtherwise) {
    EXPECT_EQ(gradeFilter({.saturation = 0.0}, "g.cube"),
              "colorchannelmixer=rr=0.21260000:rg=0.71520000:rb=0.07220000:gr=0.21260000:gg=0.71520000:"
              "gb=0.07220000:br=0.21260000:bg=0.71520000:bb=0.07220000");
    EXPECT_FALSE(gradeNeedsCube({.saturation = 0.0}));
    // An offset, multipliers of 4 (exposure 2), nothing but an offset (contrast -1).
    for (const ColorGrade grade :
         {ColorGrade{.brightness = 0.5}, ColorGrade{.exposure = 2.0}, ColorGrade{.contrast = -1.0}}) {
        EXPECT_TRUE(gradeNeedsCube(grade));
        EXPECT_EQ(gradeFilter(grade, "g.cube"), "lut3d=file=g.cube:interp=tetrahedral");
    }
}

// Line 1 + r + 33 g + 33² b of the table holds the graded colour of (r, g, b) × 255 / 32.
std::vector<std::string> cubeLines(const ColorGrade& grade) {
    std::vector<std::string> lines;
    std::istringstream text(gradeCube(grade));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

TEST(GradeCube, TheClippedMatrixOnAGridOf33PointsRedFastest) {
    const auto brighter = cubeLines({.brightness = 0.5});
    // One header line and 35,937 colours. The assertion stops the test on a shorter table, before
    // the fixed indexes below would read past its end.
    ASSERT_EQ(brighter.size(), 1u + 33 * 33 * 33);
    EXPECT_EQ(brighter[0], "LUT_3D_SIZE 33");
    EXPECT_EQ(brighter[1], "0.500000 0.500000 0.500000");
    EXPECT_EQ(brighter[1 + 16], "1.000000 0.500000 0.500000");  // 127.5 + 127.5: at the top
    // Green step 8 of 32 is 0.25, and the offset of 0.5 raises it to 0.75. Red and blue stay at
    // step 0 and show the offset alone.
    EXPECT_EQ(brighter[1 + 33 * 8], "0.500000 0.750000 0.500000");
    EXPECT_EQ(brighter.back(), "1.000000 1.000000 1.000000");
    const auto fourTimes = cubeLines({.exposure = 2.0});
    // Exposure 2 multiplies by 4: red step 4 is 0.125 and becomes 0.5. In the next check blue step
    // 9 is 0.28125 and would become 1.125.
    EXPECT_EQ(fourTimes[1 + 4], "0.500000 0.000000 0.000000");
    EXPECT_EQ(fourTimes[1 + 33 * 33 * 9], "0.000000 0.000000 1.000000");  // clipped
    const auto flat = cubeLines({.contrast = -1.0});
    // Contrast -1 multiplies by 0 and leaves the offset of 0.5, so the whole table is one grey.
    EXPECT_EQ(std::count(flat.begin() + 1, flat.end(), "0.500000 0.500000 0.500000"), 33 * 33 * 33);
}

// The clip lies at 1000 to 3000 ms. At 1250 half of the 500 ms fade-in has passed; at 2750 a
// quarter of the 1000 ms fade-out is left; 1700 lies between the fades. The fade multiplies the
// clip's opacity of 0.8, while the gain follows the fade and leaves opacity out.
TEST(ClipTransformAt, FadesScaleOpacityAndGain) {
    TimelineClip c = clip("c", "m", 1000, 2000);
    c.fadeInMs = 500;
    c.fadeOutMs = 1000;
    c.opacity = 0.8;
    const TimelineDocument document = documentOf({c});
    EXPECT_DOUBLE_EQ(clipTransformAt(document, c, 1250).opacity, 0.8 * 0.5);
    EXPECT_DOUBLE_EQ(clipTransformAt(document, c, 1250).gain, 0.5);
    EXPECT_DOUBLE_EQ(clipTransformAt(document, c, 1700).gain, 1.0);
    EXPECT_DOUBLE_EQ(clipTransformAt(document, c, 2750).gain, 0.25);
    EXPECT_DOUBLE_EQ(clipTransformAt(document, c, 2750).speed, 1.0);
}

TEST(ClipTransformAt, KeyframesAreReadAtSourceTime) {
    TimelineClip c = clip("c", "m", 1000, 2000);
    c.startMs = 3000;
    c.endMs = 5000;
    c.animation = validateKeyframes({{"x", {{3000, 0.0, "linear"}, {4000, 1.0, "linear"}}},
                                     {"rotation", {{3000, 0.0, "smooth"}, {5000, 90.0, "linear"}}}});
    const TimelineDocument document = documentOf({c});
    const ClipFrameState state = clipTransformAt(document, c, 1250);  // source time 3250
    EXPECT_DOUBLE_EQ(state.x, 0.25);
    // The smooth curve is t²(3 - 2t). 250 ms into 2000 give t = 0.125, so the angle is about 3.87
    // degrees where a linear one would be 11.25. The kind of the earlier keyframe rules the
    // stretch up to the next.
    EXPECT_DOUBLE_EQ(state.rotation, 90.0 * 0.125 * 0.125 * (3 - 2 * 0.125));
    // Channels without keyframes keep the clip's own values.
    EXPECT_DOUBLE_EQ(state.y, 0.5);
    EXPECT_DOUBLE_EQ(state.scale, 1.0);
}

// Expected state of both clips at one moment of a transition. Only the second clip's x is listed,
// as it is the one that a slide moves.
struct TransitionCase {
    std::string kind;
    double timeMs;
    double firstOpacity, firstGain, secondOpacity, secondGain, secondX;
};

class ClipTransformTransition : public testing::TestWithParam<TransitionCase> {};

// First clip 0..1000 ms, the second enters at 600 ms through a 400 ms transition.
TEST_P(ClipTransformTransition, RampsBothClips) {
    const TransitionCase& expected = GetParam();
    TimelineClip first = clip("a", "m", 0, 1000);
    TimelineClip second = clip("b", "m", 600, 1000);
    second.transition = {expected.kind, 400};
    const TimelineDocument document = documentOf({first, second});
    // The first clip has no transition of its own; its ramp comes from the clip that follows it in
    // the document, so both clips must be in there before either state is asked for.
    const ClipFrameState out = clipTransformAt(document, first, expected.timeMs);
    const ClipFrameState in = clipTransformAt(document, second, expected.timeMs);
    EXPECT_NEAR(out.opacity, expected.firstOpacity, 1e-12);
    EXPECT_NEAR(out.gain, expected.firstGain, 1e-12);
    EXPECT_NEAR(in.opacity, expected.secondOpacity, 1e-12);
    EXPECT_NEAR(in.gain, expected.secondGain, 1e-12);
    EXPECT_NEAR(in.x, expected.secondX, 1e-12);
}

// With progress p = (time - 600) / 400, 700 ms gives 0.25 and 900 ms gives 0.75. Gains are 1 - p
// and p for every kind. In a dissolve only the incoming picture fades, over a first clip that
// stays opaque. A dip uses 1 - 2p and 2p - 1, and a slide puts the second clip at x = 0.5 + (1 -
// p), so 1.25 at 700 ms and in place at 1000 ms.
INSTANTIATE_TEST_SUITE_P(Kinds, ClipTransformTransition,
                         testing::Values(TransitionCase{"dissolve", 700, 1.0, 0.75, 0.25, 0.25, 0.5},
                                         // Dip: the first clip is gone by mid-transition, the second appears
                                         // after it, neither goes below 0 (the ramps are clamped).
                                         TransitionCase{"dip", 700, 0.5, 0.75, 0.0, 0.25, 0.5},
                                         TransitionCase{"dip", 900, 0.0, 0.25, 0.5, 0.75, 0.5},
                                         TransitionCase{"slide", 700, 1.0, 0.75, 1.0, 0.25, 1.25},
                                         TransitionCase{"slide", 1000, 1.0, 0.0, 1.0, 1.0, 0.5}));

TEST(NextTransitionClip, OnlyATransitionStartingInsideTheClipOnItsTrack) {
    TimelineClip first = clip("a", "m", 0, 1000);
    TimelineClip second = clip("b", "m", 600, 1000);
    second.transition = {"dissolve", 400};
    TimelineClip elsewhere = clip("c", "m", 500, 1000, "v2");
    const TimelineDocument document = documentOf({first, second, elsewhere});
    // The clip passed in is a copy, so the search cannot depend on its address. The result points
    // into the document's own clips and is valid only while the document lives.
    EXPECT_EQ(nextTransitionClip(document, first), &document.clips()[1]);
    EXPECT_EQ(nextTransitionClip(document, document.clips()[1]), nullptr);
    // The clip on v2 runs from 500 to 1500 ms, so the transition at 600 ms starts inside it, but
    // on another track.
    EXPECT_EQ(nextTransitionClip(document, document.clips()[2]), nullptr);
}

TEST(CutExportSections, CutsAtEveryClipEdgeAndKeepsGapsAsEmptySections) {
    TimelineClip title = test::textClip("t", 500, 1000);
    title.trackId = "v2";
    const TimelineDocument document =
        documentOf({clip("a", "m", 0, 1000), clip("b", "m", 2000, 1000), title});
    const auto sections = cutExportSections(document, 30);
    ASSERT_EQ(sections.size(), 5u);
    // The edges 0, 500, 1000, 1500, 2000 and 3000 ms become frames 0, 15, 30, 45, 60 and 90 at 30
    // fps. Each section starts where the one before it ends, the gap from 1500 to 2000 ms
    // included.
    const std::vector<std::pair<std::int64_t, std::int64_t>> spans{
        {0, 15}, {15, 15}, {30, 15}, {45, 15}, {60, 30}};
    const std::vector<std::vector<std::string>> ids{{"a"}, {"a", "t"}, {"t"}, {}, {"b"}};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].startFrame, spans[i].first) << i;
        EXPECT_EQ(sections[i].frameCount, spans[i].second) << i;
        EXPECT_EQ(sections[i].fps, 30);
        std::vector<std::string> got;
        for (const auto& c : sections[i].clips) got.push_back(c.id);
        EXPECT_EQ(got, ids[i]) << i;
    }
}

TEST(CutExportSections, RoundsEdgesToFramesAndDropsClipsShorterThanAFrame) {
    // 25 fps: 20 ms rounds to frame 1 (0.5 rounds up), 10 ms to frame 0.
    const TimelineDocument document = documentOf({clip("a", "m", 20, 1000), clip("b", "m", 0, 10, "v2")});
    // The first clip's edges, 20 and 1020 ms, are 0.5 and 25.5 frames and round to 1 and 26, which
    // leaves 25 frames. The second starts and ends on frame 0, so it makes no cut and appears in
    // no section.
    const auto sections = cutExportSections(document, 25);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].startFrame, 0);
    EXPECT_EQ(sections[0].frameCount, 1);
    EXPECT_TRUE(sections[0].clips.empty());
    EXPECT_EQ(sections[1].frameCount, 25);
    EXPECT_EQ(frameAtMs(20, 25), 1);
    EXPECT_EQ(frameAtMs(19, 25), 0);
}

TEST(CutExportSections, AnEmptyMontageIsOneBlackFrameAndTheLongestFitsAtEveryRate) {
    const auto empty = cutExportSections(documentOf({}), 30);
    // Even without clips there must be something to render, so the list is never empty.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].frameCount, 1);
    // A 60-hour montage at 60 fps is 12,960,000 frames: nothing of it is cut away.
    test::DocumentParts parts;
    parts.assets = {asset("long", 216'000'000)};
    parts.clips = {clip("a", "long", 0, 216'000'000)};
    const auto sections = cutExportSections(parts.build(), 60);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].frameCount, 12'960'000);
}

// The helper turns seconds into sections of 30 fps that all start at frame 0, since only the
// lengths matter here. 10 s with 30 s suits, 10 s with 19 s does not: the shortest section alone
// does not decide. An empty list does not suit either.
TEST(SectionsSuitHardwareEncoder, OnlyLongSectionsAndALongMontage) {
    const auto seconds = [](std::vector<std::int64_t> lengths) {
        std::vector<ExportSection> sections;
        for (auto s : lengths) sections.push_back({0, s * 30, {}, 30});
        return sections;
    };
    EXPECT_TRUE(sectionsSuitHardwareEncoder(seconds({10, 30})));
    EXPECT_FALSE(sectionsSuitHardwareEncoder(seconds({9, 30})));
    EXPECT_FALSE(sectionsSuitHardwareEncoder(seconds({10, 19})));
    EXPECT_FALSE(sectionsSuitHardwareEncoder({}));
}

// File names count by position in the list, not by start frame, and the durations are frames over
// fps: 15 / 30 = 0.5 s and 45 / 30 = 1.5 s.
TEST(SectionListText, TwoLinesPerSectionWithoutFinalLineFeed) {
    const std::vector<ExportSection> sections{{0, 15, {}, 30}, {15, 45, {}, 30}};
    EXPECT_EQ(sectionListText(sections),
              "file 'section_0.mkv'\nduration 0.500000\nfile 'section_1.mkv'\nduration 1.500000");
}

TEST(ParseFfmpegProgressLine, OnlyWholeNonNegativeOutTimes) {
    EXPECT_EQ(parseFfmpegProgressLine("out_time_us=1500000"), 1.5);
    // A carriage return at the end is allowed, as left by Windows line ends once the line feed is
    // cut off.
    EXPECT_EQ(parseFfmpegProgressLine("out_time_us=0\r"), 0.0);
    // Digits followed by other text must fail as a whole, not be read as 12, and the key must
    // match from the first character, so a leading space is refused.
    for (const char* line : {"out_time_us=-5", "out_time_us=N/A", "out_time_us=", "out_time_us=12x",
                             "out_time=00:00:01", "frame=12", " out_time_us=5"}) {
        EXPECT_EQ(parseFfmpegProgressLine(line), std::nullopt) << line;
    }
}

TEST(ExportProgress, SectionsFillNinetyFivePercentAndTheJoinTheNextFour) {
    const ExportSection second{30, 60, {}, 30};  // frames 30..90 of a 4-second (120-frame) montage
    // One second at 30 fps is 30 frames. Times past the section's end stop at its 60 frames and
    // negative ones at 0, so one run cannot distort the sum of several.
    EXPECT_DOUBLE_EQ(renderedFrames(second, 1.0), 30.0);
    EXPECT_DOUBLE_EQ(renderedFrames(second, 99.0), 60.0);
    EXPECT_DOUBLE_EQ(renderedFrames(second, -1.0), 0.0);
    // Sections rendered side by side add their frames up.
    EXPECT_DOUBLE_EQ(renderProgress(30.0 + renderedFrames(second, 1.0), 4000, 30), 60.0 / 120 * 0.95);
    EXPECT_DOUBLE_EQ(renderProgress(500.0, 4000, 30), 0.95);
    // Half of the 4 seconds is written: 0.95 + 0.04 × 0.5 = 0.97. A join that reports more than
    // the montage's length stops at 0.99.
    EXPECT_DOUBLE_EQ(joinRunProgress(4000, 2.0), 0.97);
    EXPECT_DOUBLE_EQ(joinRunProgress(4000, 10.0), 0.99);
    // A montage of length 0 has no frames to divide by and reports 0.
    EXPECT_DOUBLE_EQ(renderProgress(30.0, 0, 30), 0.0);
}

TEST(AtempoChain, StepsStayWithinHalfAndDouble) {
    // The limits are split exactly: 4 is 2 × 2 and 0.25 is 0.5 × 0.5, with no further filter of
    // factor 1 behind them.
    EXPECT_EQ(atempoChain(4.0), (std::vector<std::string>{"atempo=2", "atempo=2"}));
    EXPECT_EQ(atempoChain(0.25), (std::vector<std::string>{"atempo=0.5", "atempo=0.5"}));
    EXPECT_EQ(atempoChain(1.0), (std::vector<std::string>{"atempo=1"}));
    EXPECT_EQ(atempoChain(3.0), (std::vector<std::string>{"atempo=2", "atempo=1.5"}));
    // Values just outside both limits, and NaN, must be refused by the check and by the chain
    // alike.
    for (double speed : {4.01, 0.249, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(isValidClipSpeed(speed));
        EXPECT_THROW(atempoChain(speed), std::invalid_argument);
    }
}

// The lists are compared in full and in order, since ffmpeg applies an option to the next file
// named after it. -ss and -t come from the media span, 1500 to 4000 ms, and are not divided by the
// speed. Without sound there is -an and no atempo filter.
TEST(SpeedRenderArguments, VideoWithoutSoundAndAudioClips) {
    TimelineClip video = clip("c", "m", 0, 2500);
    video.startMs = 1500;
    video.endMs = 4000;
    EXPECT_EQ(speedRenderArguments(video, 2.0, "/m/in.mp4", false, "/d/speed-1.mp4"),
              (ArgumentList{"-nostdin",   "-v",
                            "error",      "-n",
                            "-ss",        "1.5",
                            "-t",         "2.5",
                            "-threads",   "2",
                            "-i",         "file:/m/in.mp4",
                            "-vf",        "setpts=(PTS-STARTPTS)/2,fps=30",
                            "-c:v",       "libx264",
                            "-threads",   "4",
                            "-preset",    "veryfast",
                            "-crf",       "20",
                            "-pix_fmt",   "yuv420p",
                            "-an",        "-movflags",
                            "+faststart", "file:/d/speed-1.mp4"}));
    // An audio clip gets -vn, with no video encoder options and no -movflags.
    const TimelineClip sound = clip("s", "s", 0, 1000, "a1", ClipKind::audio);
    EXPECT_EQ(speedRenderArguments(sound, 0.25, "/m/in.wav", true, "/d/speed-2.m4a"),
              (ArgumentList{"-nostdin",
                            "-v",
                            "error",
                            "-n",
                            "-ss",
                            "0",
                            "-t",
                            "1",
                            "-threads",
                            "2",
                            "-i",
                            "file:/m/in.wav",
                            "-vn",
                            "-af",
                            "atempo=0.5,atempo=0.5",
                            "-c:a",
                            "aac",
                            "-b:a",
                            "160k",
                            "-ar",
                            "48000",
                            "file:/d/speed-2.m4a"}));
}

}  // namespace
}  // namespace kavro
