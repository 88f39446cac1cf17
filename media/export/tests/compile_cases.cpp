/*
 * Supplies small documents that each bring one feature of the export compiler into a single
 * section. Helper functions build the clips over a shared set of media, and compileCases gathers
 * them with the index of the section to compile. contextOf then cuts the document at the common
 * frame rate and picks that section, so a case's index depends on where its clips begin and end.
 */
#include "media/export/tests/compile_cases.h"

#include "document/clip_animation.h"
#include "document/tests/document_builders.h"
#include "media/export/export_section.h"

namespace kavro::test {
namespace {

constexpr std::int64_t kMediaMs = 3000;
// 216,000,000 ms are 60 hours.
constexpr std::int64_t kImageMs = 216'000'000;

std::vector<ProjectAsset> caseAssets() {
    return {asset("clipmedia", kMediaMs), asset("silent", kMediaMs), asset("tone", kMediaMs, ClipKind::audio),
            asset("still", kImageMs, ClipKind::image)};
}

// The media are the same for every document, so a clip may name only the four ids of caseAssets.
TimelineDocument documentOf(std::vector<TimelineClip> clips,
                            std::vector<TimelineTrack> tracks = defaultTracks()) {
    DocumentParts parts;
    parts.clips = std::move(clips);
    parts.tracks = std::move(tracks);
    parts.assets = caseAssets();
    return parts.build();
}

TimelineClip placed(TimelineClip c, double x, double y, double scale, double rotation = 0.0) {
    c.x = x;
    c.y = y;
    c.scale = scale;
    c.rotation = rotation;
    return c;
}

// c1 from 0 to 1000 ms, c2 entering it at 800 ms through a 200 ms transition of `kind`; the
// section of the transition.
CompileCase transitionCase(const std::string& kind, const std::string& name = {}, std::size_t section = 1) {
    // The clip edges at 0, 800, 1000 and 1800 ms cut three sections: c1 alone, both clips
    // together, c2 alone. The default index 1 is therefore the overlap; moving a clip changes what
    // the index means.
    TimelineClip first = clip("c1", "clipmedia", 0, 1000);
    TimelineClip second = clip("c2", "clipmedia", 800, 1000);
    // The used span starts at 500 ms of the media, so a mix-up of timeline time and source time
    // shows in the result.
    second.startMs = 500;
    second.endMs = 1500;
    second.transition = {kind, 200};
    return {name.empty() ? kind : name, documentOf({first, second}), section};
}

// The dissolve between two opaque pictures that fill the frame: a cross-fade, no alpha work.
CompileCase crossFadeCase(const std::unordered_set<std::string>& plainMedia) {
    CompileCase crossFade = transitionCase("dissolve", "cross_fade");
    // Naming the media in both sets separates this case from the plain "dissolve" one, which has
    // the same document and section but leaves both sets empty.
    crossFade.singleClipAssets = plainMedia;
    crossFade.fillingAssets = plainMedia;
    return crossFade;
}

// The incoming clip once its dissolve is over: a single clip again.
CompileCase afterDissolveCase(const std::unordered_set<std::string>& plainMedia) {
    CompileCase after = transitionCase("dissolve", "after_dissolve", 2);
    after.singleClipAssets = plainMedia;
    return after;
}

// A title over an opaque graded clip: the clip is the bottom layer, no black base under it.
CompileCase titleOverGradeCase(const std::unordered_set<std::string>& plainMedia) {
    TimelineClip graded = clip("c1", "clipmedia", 0, 1000);
    // Contrast 0.2 shifts the colours by -0.1 and brightness by 0.2; the remaining offset of 0.1
    // calls for a colour table, as a channel mixer has no constant term.
    graded.grade = {.brightness = 0.2, .contrast = 0.2};
    TimelineClip title = textClip("t1", 0, 1000, "Titre");
    title.trackId = "v2";
    return {"title_over_grade", documentOf({graded, title}), 0, plainMedia};
}

// The sound starts at 1000 ms and so cuts the video in two; section 1 runs from 1000 to 2000 ms.
// It holds the video's fade-out (from 1700 ms) and both fades of the sound (to 1100 ms and from
// 1600 ms), while the video's fade-in is already over.
CompileCase fadesCase() {
    TimelineClip video = clip("c1", "clipmedia", 0, 2000);
    video.startMs = 500;
    video.endMs = 2500;
    video.fadeInMs = 200;
    video.fadeOutMs = 300;
    video.volume = 0.8;
    TimelineClip sound = clip("s1", "tone", 1000, 1000, "a1", ClipKind::audio);
    sound.fadeInMs = 100;
    sound.fadeOutMs = 400;
    return {"fades", documentOf({video, sound}), 1};
}

CompileCase textCase() {
    // Accented quotation marks, spaces and a percent sign test that text reaches the picture
    // unchanged by quoting or encoding.
    TimelineClip title = textClip("t1", 0, 1000, "Bonjour « Kavro » 100 %");
    title.trackId = "v2";
    title.fontSize = 96;
    return {"text", documentOf({clip("c1", "clipmedia", 0, 1000), title})};
}

CompileCase gradeCase(const std::string& name, ColorGrade grade) {
    TimelineClip graded = clip("c1", "clipmedia", 0, 1000);
    graded.grade = grade;
    return {name, documentOf({graded})};
}

// Two mask shapes in one section: an inverted rectangle on the lower clip, and an ellipse on a
// smaller, partly transparent image above it.
CompileCase maskCase() {
    TimelineClip masked = clip("c1", "clipmedia", 0, 1000);
    masked.mask.kind = "rectangle";
    masked.mask.inverted = true;
    TimelineClip still = placed(clip("i1", "still", 0, 1000, "v2", ClipKind::image), 0.7, 0.3, 0.4);
    still.mask.kind = "ellipse";
    still.opacity = 0.75;
    return {"mask", documentOf({masked, still})};
}

CompileCase keyframesCase() {
    TimelineClip animated = clip("c1", "silent", 0, 1000);
    animated.startMs = 200;
    animated.endMs = 1200;
    animated.fadeInMs = 100;
    animated.grade.saturation = 0.5;
    // Keyframe times are source times, here 200 to 1200 ms for a clip at 0 to 1000 ms. The scale
    // channel covers only 400 to 1000 and x ends at 1100, so the section also has moments before a
    // first and after a last keyframe. y has no channel and keeps the clip's own value.
    animated.animation = validateKeyframes({
        {"x", {{200, 0.2, "linear"}, {600, 0.8, "smooth"}, {900, 0.5, "hold"}, {1100, 0.6, "linear"}}},
        {"rotation", {{200, 0.0, "linear"}, {1200, 90.0, "linear"}}},
        {"scale", {{400, 1.0, "smooth"}, {1000, 0.5, "linear"}}},
        {"opacity", {{200, 1.0, "linear"}, {700, 0.25, "linear"}, {1200, 1.0, "linear"}}},
    });
    return {"keyframes", documentOf({animated})};
}

CompileCase mutedHiddenCase() {
    std::vector<TimelineTrack> tracks = defaultTracks();
    tracks[0].muted = true;   // v1: picture without sound
    tracks[1].hidden = true;  // v2: sound without picture
    // With its volume at 0, s1 is silent by its own setting and not by its track's; s2 is an
    // ordinary sound beside it.
    TimelineClip quiet = clip("s1", "tone", 0, 1000, "a1", ClipKind::audio);
    quiet.volume = 0.0;
    return {"muted_hidden",
            documentOf({clip("c1", "clipmedia", 0, 1000), clip("c2", "clipmedia", 0, 1000, "v2"), quiet,
                        clip("s2", "tone", 0, 1000, "a2", ClipKind::audio)},
                       tracks)};
}

}  // namespace

std::vector<CompileCase> compileCases() {
    // Only cases given this set offer their media for the single-clip path. "no_clip" compiles the
    // gap before a clip that starts at 1000 ms, "one_clip_outside" lies wholly left of the frame,
    // and "one_clip_composed" adds a rotation, for which the single-clip chain has no filter.
    const std::unordered_set<std::string> plainMedia{"clipmedia"};
    return {
        {"no_clip", documentOf({clip("c1", "clipmedia", 1000, 1000)}), 0},
        {"one_clip", documentOf({clip("c1", "clipmedia", 0, 1000)}), 0, plainMedia},
        {"one_clip_placed", documentOf({placed(clip("c1", "clipmedia", 0, 1000), 0.3, 0.6, 0.5)}), 0,
         plainMedia},
        {"one_clip_outside", documentOf({placed(clip("c1", "clipmedia", 0, 1000), -1.5, 0.5, 1.0)}), 0,
         plainMedia},
        {"one_clip_composed", documentOf({placed(clip("c1", "clipmedia", 0, 1000), 0.3, 0.6, 0.5, 15.0)}), 0,
         plainMedia},
        {"image", documentOf({placed(clip("i1", "still", 0, 1000, "v1", ClipKind::image), 0.5, 0.5, 0.8)}),
         0},
        fadesCase(),
        textCase(),
        transitionCase("dissolve"),
        transitionCase("dip"),
        transitionCase("slide"),
        gradeCase("grade_mixer", {.saturation = 1.3, .temperature = 0.2}),
        gradeCase("grade_table", {.brightness = 0.2, .exposure = 0.5, .contrast = 0.3}),
        maskCase(),
        keyframesCase(),
        mutedHiddenCase(),
        crossFadeCase(plainMedia),
        afterDissolveCase(plainMedia),
        titleOverGradeCase(plainMedia),
    };
}

CompileCase hundredKeyframesCase() {
    TimelineClip animated = clip("c1", "clipmedia", 0, 1000);
    std::vector<AnimationChannel> channels;
    for (const auto& range : animationChannelRanges()) {
        std::vector<Keyframe> keyframes;
        for (int k = 0; k < 100; ++k) {
            // The wave climbs from 0 to 1 over ten keyframes and drops back to 0, keeping values
            // within 0.5 to 1 for scale, 0 to 1 for opacity, 0 to 30 for rotation and 0.4 to 0.6
            // for the rest.
            const double wave = (k % 10) / 9.0;
            const double value = range.name == "scale"      ? 0.5 + 0.5 * wave
                                 : range.name == "opacity"  ? wave
                                 : range.name == "rotation" ? 30.0 * wave
                                                            : 0.4 + 0.2 * wave;
            // Cycles of 3 and 10 do not line up, so the drop falls in turn on each interpolation:
            // keyframe 9 is smooth, 19 linear, 29 hold.
            keyframes.push_back({k * 10LL, value, k % 3 == 0 ? "smooth" : k % 3 == 1 ? "linear" : "hold"});
        }
        channels.push_back({std::string(range.name), keyframes});
    }
    animated.animation = validateKeyframes(channels);
    return {"hundred_keyframes", documentOf({animated})};
}

// An index past the last section throws std::out_of_range, so a case whose cuts have moved fails
// at once.
CompileContext contextOf(const CompileCase& compileCase) {
    const auto sections = cutExportSections(compileCase.document, kCaseSettings.fps);
    return CompileContext{compileCase.document,
                          sections.at(compileCase.sectionIndex),
                          kAssetHasAudio,
                          kCaseSettings,
                          compileCase.singleClipAssets,
                          {},
                          {},
                          compileCase.fillingAssets};
}

}  // namespace kavro::test
