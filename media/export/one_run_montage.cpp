/*
 * Puts many sections into a single ffmpeg run, either the whole montage with its sound or a
 * stretch of picture alone. Both compilers take the concatenated picture's statements and inputs,
 * add the mapping and encoder options, and hand back the script together with its side files.
 * Where there is sound, its inputs follow the picture's, and its graph is compiled with the
 * picture's input count as its first index. The caller has to write the script as
 * "composition.ffscript", the name the arguments use.
 */
#include "media/export/one_run_montage.h"

#include <algorithm>

#include "media/export/concatenated_picture.h"
#include "media/export/joined_text.h"
#include "media/export/montage_sound.h"
#include "media/export/single_clip_path.h"
#include "media/export/visible_layers.h"

namespace kavro {
namespace {

// Adds up whole frames rather than durations, so the sound's length is rounded once for the
// montage and not once per section: sections of 90 and 45 frames give 135.
std::int64_t totalFrames(const std::vector<ExportSection>& sections) {
    std::int64_t frames = 0;
    for (const ExportSection& section : sections) frames += section.frameCount;
    return frames;
}

}  // namespace

bool isPlainSection(const CompileContext& media, const ExportSection& section) {
    // Works on a copy, because the layer checks read the section from the context and the caller's
    // `media` must stay as it is.
    CompileContext context = media;
    context.section = section;
    return visibleLayers(context).empty() || takesSingleClipPath(context);
}

namespace {

// These are output options, which ffmpeg applies to the next output file named, so this has to be
// called before the output name is added.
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
    ConcatenatedPicture picture = compileConcatenatedPicture(media, sections, assetPaths);
    // Only the statements are moved out here; the input arguments, input count and side files of
    // `picture` are still needed below.
    std::vector<std::string> statements = std::move(picture.statements);
    ArgumentList arguments{"-nostdin", "-v", "error", "-n"};
    arguments.insert(arguments.end(), picture.inputArguments.begin(), picture.inputArguments.end());
    // With 3 picture inputs, the first clip heard reads "[3:a]". This holds only while the sound's
    // inputs are appended directly after the picture's.
    const MontageSound sound = compileMontageSound(media.document, media.assetHasAudio, totalFrames(sections),
                                                   media.settings.fps, picture.inputCount);
    statements.insert(statements.end(), sound.statements.begin(), sound.statements.end());
    const ArgumentList soundInputs = soundInputArguments(sound.clips, assetPaths);
    arguments.insert(arguments.end(), soundInputs.begin(), soundInputs.end());
    arguments.insert(arguments.end(), {"-filter_complex_script", "composition.ffscript", "-map", "[video]",
                                       "-map", "[audio]"});
    appendVideoEncoder(arguments, media.settings, hardwareEncoder, encoderThreads);
    const ArgumentList audio = soundEncoderArguments();
    arguments.insert(arguments.end(), audio.begin(), audio.end());
    // +faststart moves the index to the front of the file, so that playback can begin before all
    // of it has loaded.
    arguments.insert(arguments.end(), {"-movflags", "+faststart", "result.mp4"});
    return {joinedText(statements, ";\n"), arguments, std::move(picture.textFiles),
            std::move(picture.maskFiles)};
}

// Compiles no sound and maps only [video], so the output has no audio stream.
OneRunMontage compilePictureRun(const CompileContext& media, const std::vector<ExportSection>& sections,
                                const std::unordered_map<std::string, std::string>& assetPaths,
                                bool hardwareEncoder, const std::string& outputName) {
    ConcatenatedPicture picture = compileConcatenatedPicture(media, sections, assetPaths);
    ArgumentList arguments{"-nostdin", "-v", "error", "-n"};
    arguments.insert(arguments.end(), picture.inputArguments.begin(), picture.inputArguments.end());
    arguments.insert(arguments.end(), {"-filter_complex_script", "composition.ffscript", "-map", "[video]"});
    // Uses the fixed thread count of a section's run, since several of these runs share the
    // processor.
    appendVideoEncoder(arguments, media.settings, hardwareEncoder, kSectionEncoderThreads);
    arguments.push_back(outputName);
    return {joinedText(picture.statements, ";\n"), arguments, std::move(picture.textFiles),
            std::move(picture.maskFiles)};
}

}  // namespace kavro
