#include "media/export/concatenated_picture.h"

#include <optional>

#include "media/export/fixed_point.h"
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

// A skip of up to this much is decoded through rather than sought over: a seek decodes from the
// keyframe before the cut, on average half a keyframe interval (one to ten seconds in camera and
// encoder files), so reading on costs no more.
constexpr double kLongestSkipSeconds = 1.0;

// One input read once for the sections that show the same video further and further on: each
// takes its frames from a split of it, so the stretch before the next cut is not decoded again.
struct MediaRead {
    int input = 0;
    TimelineClip clip;
    double fromSeconds = 0;
    double untilSeconds = 0;  // where the last section shown ends in the media
    // Where each section shown starts and ends (one frame more, as a read of its own would), from
    // fromSeconds: frames outside go no further than the split, however long the filters after it.
    std::vector<std::pair<double, double>> windows;
    std::size_t lastSection = 0;  // the last section shown, which no other clip of it may share
};

// Which part of which read gives a section one of its pictures.
struct ReadPart {
    std::size_t read = 0;
    std::size_t part = 0;
};

// How a section is drawn: black (no parts), its one plain clip, or its own composition (a part per
// video or image clip, in section order).
struct SectionDrawing {
    std::optional<TimelineClip> plainClip;
    std::vector<ReadPart> parts;
};

class PictureDrawing {
public:
    PictureDrawing(const CompileContext& media,
                   const std::unordered_map<std::string, std::string>& assetPaths)
        : media_(media), assetPaths_(assetPaths) {}

    ConcatenatedPicture compile(const std::vector<ExportSection>& sections) {
        ConcatenatedPicture picture;
        std::vector<std::string>& statements = picture.statements;
        std::vector<SectionDrawing> drawings;
        for (std::size_t n = 0; n < sections.size(); ++n) drawings.push_back(plan(sections[n], n));
        for (const MediaRead& read : reads_) {
            const ArgumentList input = readArguments(read);
            picture.inputArguments.insert(picture.inputArguments.end(), input.begin(), input.end());
        }
        appendSplits(statements);
        std::string parts;
        for (std::size_t n = 0; n < sections.size(); ++n) {
            const std::string label =
                sections.size() == 1 ? "video" : "part" + formatInteger(std::int64_t(n));
            statements.push_back(chainOf(sections[n], drawings[n], n, picture) + ",trim=end_frame=" +
                                 formatInteger(sections[n].frameCount) + "[" + label + "]");
            parts += "[" + label + "]";
        }
        if (sections.size() > 1) {
            statements.push_back(parts + "concat=n=" + formatInteger(std::int64_t(sections.size())) +
                                 ":v=1:a=0[video]");
        }
        picture.inputCount = static_cast<int>(reads_.size());
        return picture;
    }

private:
    SectionDrawing plan(const ExportSection& section, std::size_t n) {
        const CompileContext context = sectionContext(media_, section);
        SectionDrawing drawing;
        if (visibleLayers(context).empty()) return drawing;
        if (const std::optional<Layer> layer = singleClipLayer(context)) {
            drawing.plainClip = *layer->clip;
            drawing.parts.push_back(partFor(section, n, *layer->clip));
            return drawing;
        }
        for (const TimelineClip& clip : section.clips) {
            if (readsPicture(clip)) drawing.parts.push_back(partFor(section, n, clip));
        }
        return drawing;
    }

    // The clip's frames for the section: a part of the read it goes on with, or a read of its own.
    ReadPart partFor(const ExportSection& section, std::size_t n, const TimelineClip& clip) {
        const double from = sourceStartSeconds(section, clip);
        const double until = from + sectionDurationSeconds(section);
        if (const auto read = readGoingOn(clip, n, from)) {
            MediaRead& going = reads_[*read];
            going.windows.emplace_back(from - going.fromSeconds, until - going.fromSeconds + frameSeconds());
            going.untilSeconds = until;
            going.lastSection = n;
            return {*read, going.windows.size() - 1};
        }
        reads_.push_back(
            {static_cast<int>(reads_.size()), clip, from, until, {{0.0, until - from + frameSeconds()}}, n});
        readSections_.push_back(section);
        return {reads_.size() - 1, 0};
    }

    // The read of the same video that section `section` may go on with: the last one of its media,
    // if it showed an earlier section and that one ends where this one starts, or a little before.
    std::optional<std::size_t> readGoingOn(const TimelineClip& clip, std::size_t section, double from) const {
        if (clip.kind != ClipKind::video) return std::nullopt;
        for (std::size_t n = reads_.size(); n-- > 0;) {
            const MediaRead& read = reads_[n];
            if (read.clip.kind != ClipKind::video || read.clip.assetId != clip.assetId) continue;
            const double skip = from - read.untilSeconds;
            if (read.lastSection < section && skip >= -1e-6 && skip <= kLongestSkipSeconds + 1e-6) return n;
            return std::nullopt;
        }
        return std::nullopt;
    }

    // A read of one section is that section's input, images looped; a longer one reads on to the
    // end of the last section it shows, and one frame more.
    ArgumentList readArguments(const MediaRead& read) const {
        if (read.windows.size() < 2)
            return clipInputArguments(readSections_[std::size_t(read.input)], read.clip, assetPaths_,
                                      media_.settings);
        const double length = read.untilSeconds - read.fromSeconds + frameSeconds();
        return mediaReadArguments(assetInput(assetPaths_, read.clip.assetId), read.fromSeconds, length);
    }

    static std::string partLabel(const MediaRead& read, std::size_t part) {
        return "[read" + formatInteger(read.input) + "_" + formatInteger(std::int64_t(part)) + "]";
    }

    void appendSplits(std::vector<std::string>& statements) const {
        for (const MediaRead& read : reads_) {
            if (read.windows.size() < 2) continue;
            std::string split = "[" + formatInteger(read.input) +
                                ":v]split=" + formatInteger(std::int64_t(read.windows.size()));
            for (std::size_t part = 0; part < read.windows.size(); ++part) split += partLabel(read, part);
            statements.push_back(split);
        }
    }

    // Where a section's picture comes from: the input, or its part of a split read with the frames
    // outside the section dropped.
    std::string sourceOf(const ReadPart& use) const {
        const MediaRead& read = reads_[use.read];
        if (read.windows.size() < 2) return "[" + formatInteger(read.input) + ":v]";
        const auto& [start, end] = read.windows[use.part];
        return partLabel(read, use.part) + "trim=start=" + fmt6(start) + ":end=" + fmt6(end) + ",";
    }

    double frameSeconds() const { return 1.0 / media_.settings.fps; }

    std::string chainOf(const ExportSection& section, const SectionDrawing& drawing, std::size_t n,
                        ConcatenatedPicture& picture) const {
        const CompileContext context = sectionContext(media_, section);
        if (drawing.plainClip)
            return singleClipChainFrom(context, *drawing.plainClip, sourceOf(drawing.parts.front()));
        if (visibleLayers(context).empty()) return blackPart(media_.settings);
        return composedPart(section, drawing, n, picture);
    }

    // The section's own composition, its names kept apart from its neighbours'; one frame more at
    // its end, should it come out short, keeps the sections after it in their place.
    std::string composedPart(const ExportSection& section, const SectionDrawing& drawing, std::size_t n,
                             ConcatenatedPicture& picture) const {
        CompileContext context = sectionContext(media_, section);
        const std::string script = writeFilterGraphScript(context);
        const std::string prefix = "s" + formatInteger(std::int64_t(n)) + "_";
        std::vector<std::string> sources;
        for (const ReadPart& use : drawing.parts) sources.push_back(sourceOf(use));
        PrefixedSectionScript prefixed =
            prefixSectionScript(script, context.textFiles, context.maskFiles, prefix, sources);
        picture.textFiles.merge(prefixed.textFiles);
        picture.maskFiles.merge(prefixed.maskFiles);
        return prefixed.script + ";\n[" + prefix +
               "video]setsar=1,tpad=stop_mode=clone:stop_duration=" + fmt6(frameSeconds());
    }

    const CompileContext& media_;
    const std::unordered_map<std::string, std::string>& assetPaths_;
    std::vector<MediaRead> reads_;
    std::vector<ExportSection> readSections_;  // the section each read was opened for
};

}  // namespace

ConcatenatedPicture compileConcatenatedPicture(
    const CompileContext& media, const std::vector<ExportSection>& sections,
    const std::unordered_map<std::string, std::string>& assetPaths) {
    return PictureDrawing(media, assetPaths).compile(sections);
}

}  // namespace kavro
