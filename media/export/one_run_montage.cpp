#include "media/export/one_run_montage.h"

#include <algorithm>
#include <optional>

#include "media/export/fixed_point.h"
#include "media/export/joined_text.h"
#include "media/export/montage_sound.h"
#include "media/export/prefixed_section_script.h"
#include "media/export/single_clip_path.h"
#include "media/export/visible_layers.h"

namespace kavro {
namespace {

CompileContext sectionContext(const CompileContext& media, const ExportSection& section) {
    CompileContext context = media;
    context.section = section;
    return context;
}

std::string blackPart(const RenderSettings& s) {
    return "color=c=black:s=" + formatInteger(s.width) + "x" + formatInteger(s.height) +
           ":r=" + formatInteger(s.fps) + ",format=yuv420p";
}

std::int64_t totalFrames(const std::vector<ExportSection>& sections) {
    std::int64_t frames = 0;
    for (const ExportSection& section : sections) frames += section.frameCount;
    return frames;
}

}  // namespace

bool isPlainSection(const CompileContext& media, const ExportSection& section) {
    const CompileContext context = sectionContext(media, section);
    return visibleLayers(context).empty() || takesSingleClipPath(context);
}

namespace {

// A skip of up to this much is decoded through rather than sought over: a seek decodes from the
// keyframe before the cut, on average half a keyframe interval (one to ten seconds in camera and
// encoder files), so reading on costs no more.
constexpr double kLongestSkipSeconds = 1.0;

// One input read once for the plain sections that show the same video further and further on: each
// takes its frames from a split of it, so the stretch before the next cut is not decoded again.
struct MediaRead {
    int input = 0;
    TimelineClip clip;
    double fromSeconds = 0;
    double untilSeconds = 0;      // where the last section shown ends in the media
    std::vector<double> offsets;  // where each section starts, from fromSeconds
};

// How section n is drawn: black, a part of read `read`, or its own composition.
struct SectionDrawing {
    std::optional<TimelineClip> clip;
    std::size_t read = 0;
    std::size_t part = 0;
    int firstInput = 0;
};

class PictureRun {
public:
    PictureRun(const CompileContext& media, const std::unordered_map<std::string, std::string>& assetPaths)
        : media_(media), assetPaths_(assetPaths) {}

    // Each section's picture trimmed to its frames, the parts concatenated into [video]; the inputs go
    // into `arguments`. Returns how many inputs it used.
    int append(std::vector<std::string>& statements, ArgumentList& arguments,
               const std::vector<ExportSection>& sections, OneRunMontage& montage) {
        std::vector<SectionDrawing> drawings;
        for (const ExportSection& section : sections) drawings.push_back(plan(section));
        for (ArgumentList& input : inputs_) arguments.insert(arguments.end(), input.begin(), input.end());
        appendSplits(statements);
        std::string parts;
        for (std::size_t n = 0; n < sections.size(); ++n) {
            const std::string label =
                sections.size() == 1 ? "video" : "part" + formatInteger(std::int64_t(n));
            statements.push_back(chainOf(sections[n], drawings[n], n, montage) + ",trim=end_frame=" +
                                 formatInteger(sections[n].frameCount) + "[" + label + "]");
            parts += "[" + label + "]";
        }
        if (sections.size() > 1) {
            statements.push_back(parts + "concat=n=" + formatInteger(std::int64_t(sections.size())) +
                                 ":v=1:a=0[video]");
        }
        return static_cast<int>(inputs_.size());
    }

private:
    SectionDrawing plan(const ExportSection& section) {
        const CompileContext context = sectionContext(media_, section);
        SectionDrawing drawing;
        drawing.firstInput = static_cast<int>(inputs_.size());
        if (visibleLayers(context).empty()) return drawing;
        const std::optional<Layer> layer = singleClipLayer(context);
        if (!layer) {
            for (const TimelineClip& clip : section.clips) {
                if (readsPicture(clip))
                    inputs_.push_back(clipInputArguments(section, clip, assetPaths_, media_.settings));
            }
            return drawing;
        }
        const TimelineClip& clip = *layer->clip;
        drawing.clip = clip;
        const double from = sourceStartSeconds(section, clip);
        const double until = from + sectionDurationSeconds(section);
        if (const auto read = readGoingOn(clip, from)) {
            MediaRead& going = reads_[*read];
            drawing.read = *read;
            drawing.part = going.offsets.size();
            going.offsets.push_back(from - going.fromSeconds);
            going.untilSeconds = until;
            inputs_[std::size_t(going.input)] = readArguments(going);
            return drawing;
        }
        drawing.read = reads_.size();
        reads_.push_back({static_cast<int>(inputs_.size()), clip, from, until, {0.0}});
        inputs_.push_back(clipInputArguments(section, clip, assetPaths_, media_.settings));
        return drawing;
    }

    // The read of the same video that the section may go on with: the last one of its media, if the
    // section starts where that one's last section ends or a little further on.
    std::optional<std::size_t> readGoingOn(const TimelineClip& clip, double from) const {
        if (clip.kind != ClipKind::video) return std::nullopt;
        for (std::size_t n = reads_.size(); n-- > 0;) {
            const MediaRead& read = reads_[n];
            if (read.clip.kind != ClipKind::video || read.clip.assetId != clip.assetId) continue;
            const double skip = from - read.untilSeconds;
            if (skip >= -1e-6 && skip <= kLongestSkipSeconds + 1e-6) return n;
            return std::nullopt;
        }
        return std::nullopt;
    }

    ArgumentList readArguments(const MediaRead& read) const {
        const double length = read.untilSeconds - read.fromSeconds + 1.0 / media_.settings.fps;
        return mediaReadArguments(assetInput(assetPaths_, read.clip.assetId), read.fromSeconds, length);
    }

    static std::string partLabel(const MediaRead& read, std::size_t part) {
        return "[read" + formatInteger(read.input) + "_" + formatInteger(std::int64_t(part)) + "]";
    }

    void appendSplits(std::vector<std::string>& statements) const {
        for (const MediaRead& read : reads_) {
            if (read.offsets.size() < 2) continue;
            std::string split = "[" + formatInteger(read.input) +
                                ":v]split=" + formatInteger(std::int64_t(read.offsets.size()));
            for (std::size_t part = 0; part < read.offsets.size(); ++part) split += partLabel(read, part);
            statements.push_back(split);
        }
    }

    std::string chainOf(const ExportSection& section, const SectionDrawing& drawing, std::size_t n,
                        OneRunMontage& montage) const {
        const CompileContext context = sectionContext(media_, section);
        if (drawing.clip) {
            const MediaRead& read = reads_[drawing.read];
            if (read.offsets.size() < 2) return singleClipChain(context, *drawing.clip, read.input);
            return singleClipChainFrom(
                context, *drawing.clip,
                partLabel(read, drawing.part) + "trim=start=" + fmt6(read.offsets[drawing.part]) + ",");
        }
        if (visibleLayers(context).empty()) return blackPart(media_.settings);
        return composedPart(section, drawing, n, montage);
    }

    // The section's own composition, its names kept apart from its neighbours'; one frame more at
    // its end, should it come out short, keeps the sections after it in their place.
    std::string composedPart(const ExportSection& section, const SectionDrawing& drawing, std::size_t n,
                             OneRunMontage& montage) const {
        CompileContext context = sectionContext(media_, section);
        const std::string script = writeFilterGraphScript(context);
        const std::string prefix = "s" + formatInteger(std::int64_t(n)) + "_";
        PrefixedSectionScript prefixed =
            prefixSectionScript(script, context.textFiles, context.maskFiles, prefix, drawing.firstInput);
        montage.textFiles.merge(prefixed.textFiles);
        montage.maskFiles.merge(prefixed.maskFiles);
        return prefixed.script + ";\n[" + prefix +
               "video]setsar=1,tpad=stop_mode=clone:stop_duration=" + fmt6(1.0 / media_.settings.fps);
    }

    const CompileContext& media_;
    const std::unordered_map<std::string, std::string>& assetPaths_;
    std::vector<ArgumentList> inputs_;
    std::vector<MediaRead> reads_;
};

void appendVideoEncoder(ArgumentList& arguments, const RenderSettings& settings, bool hardwareEncoder,
                        int encoderThreads) {
    const ArgumentList video =
        hardwareEncoder ? hardwareVideoEncoderArguments() : videoEncoderArguments(settings, encoderThreads);
    arguments.insert(arguments.end(), video.begin(), video.end());
    arguments.insert(arguments.end(), {"-pix_fmt", "yuv420p"});
}

}  // namespace

// The trims end every stream on its exact last frame and sample: no frame limit cuts the sound
// short of the picture.
OneRunMontage compileOneRunMontage(const CompileContext& media, const std::vector<ExportSection>& sections,
                                   const std::unordered_map<std::string, std::string>& assetPaths,
                                   bool hardwareEncoder, int encoderThreads) {
    std::vector<std::string> statements;
    ArgumentList arguments{"-nostdin", "-v", "error", "-n"};
    OneRunMontage montage;
    const int inputs = PictureRun(media, assetPaths).append(statements, arguments, sections, montage);
    const MontageSound sound = compileMontageSound(media.document, media.assetHasAudio, totalFrames(sections),
                                                   media.settings.fps, inputs);
    statements.insert(statements.end(), sound.statements.begin(), sound.statements.end());
    const ArgumentList soundInputs = soundInputArguments(sound.clips, assetPaths);
    arguments.insert(arguments.end(), soundInputs.begin(), soundInputs.end());
    arguments.insert(arguments.end(), {"-filter_complex_script", "composition.ffscript", "-map", "[video]",
                                       "-map", "[audio]"});
    appendVideoEncoder(arguments, media.settings, hardwareEncoder, encoderThreads);
    const ArgumentList audio = soundEncoderArguments();
    arguments.insert(arguments.end(), audio.begin(), audio.end());
    arguments.insert(arguments.end(), {"-movflags", "+faststart", "result.mp4"});
    montage.script = joinedText(statements, ";\n");
    montage.arguments = arguments;
    return montage;
}

OneRunMontage compilePictureRun(const CompileContext& media, const std::vector<ExportSection>& sections,
                                const std::unordered_map<std::string, std::string>& assetPaths,
                                bool hardwareEncoder, const std::string& outputName) {
    std::vector<std::string> statements;
    ArgumentList arguments{"-nostdin", "-v", "error", "-n"};
    OneRunMontage picture;
    PictureRun(media, assetPaths).append(statements, arguments, sections, picture);
    arguments.insert(arguments.end(), {"-filter_complex_script", "composition.ffscript", "-map", "[video]"});
    appendVideoEncoder(arguments, media.settings, hardwareEncoder, kSectionEncoderThreads);
    arguments.push_back(outputName);
    picture.script = joinedText(statements, ";\n");
    picture.arguments = arguments;
    return picture;
}

}  // namespace kavro
