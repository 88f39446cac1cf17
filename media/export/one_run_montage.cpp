#include "media/export/one_run_montage.h"

#include <algorithm>

#include "media/export/fixed_point.h"
#include "media/export/joined_text.h"
#include "media/export/montage_sound.h"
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

// Each section's clip (or black) trimmed to the section's frames, the parts concatenated into
// [video]; the inputs go into `arguments`. Returns how many inputs it used.
int appendConcatenatedPicture(std::vector<std::string>& statements, ArgumentList& arguments,
                              const CompileContext& media, const std::vector<ExportSection>& sections,
                              const std::unordered_map<std::string, std::string>& assetPaths) {
    std::string parts;
    int inputs = 0;
    for (std::size_t n = 0; n < sections.size(); ++n) {
        const ExportSection& section = sections[n];
        const CompileContext context = sectionContext(media, section);
        std::string chain = blackPart(media.settings);
        if (const auto layer = singleClipLayer(context)) {
            chain = singleClipChain(context, *layer->clip, inputs++);
            const ArgumentList input = clipInputArguments(section, *layer->clip, assetPaths, media.settings);
            arguments.insert(arguments.end(), input.begin(), input.end());
        }
        const std::string label = sections.size() == 1 ? "video" : "part" + formatInteger(std::int64_t(n));
        statements.push_back(chain + ",trim=end_frame=" + formatInteger(section.frameCount) + "[" + label +
                             "]");
        parts += "[" + label + "]";
    }
    if (sections.size() > 1) {
        statements.push_back(parts + "concat=n=" + formatInteger(std::int64_t(sections.size())) +
                             ":v=1:a=0[video]");
    }
    return inputs;
}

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
    const int inputs = appendConcatenatedPicture(statements, arguments, media, sections, assetPaths);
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
    return {joinedText(statements, ";\n"), arguments};
}

OneRunMontage compilePictureRun(const CompileContext& media, const std::vector<ExportSection>& sections,
                                const std::unordered_map<std::string, std::string>& assetPaths,
                                bool hardwareEncoder, const std::string& outputName) {
    std::vector<std::string> statements;
    ArgumentList arguments{"-nostdin", "-v", "error", "-n"};
    appendConcatenatedPicture(statements, arguments, media, sections, assetPaths);
    arguments.insert(arguments.end(), {"-filter_complex_script", "composition.ffscript", "-map", "[video]"});
    appendVideoEncoder(arguments, media.settings, hardwareEncoder, kSectionEncoderThreads);
    arguments.push_back(outputName);
    return {joinedText(statements, ";\n"), arguments};
}

}  // namespace kavro
