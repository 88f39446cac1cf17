#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "document/clip_mask.h"
#include "document/timeline_document.h"
#include "media/export/export_section.h"
#include "media/export/render_settings.h"

namespace kavro {

// What the compiler needs for one section, and the side files it asks for.
struct CompileContext {
    TimelineDocument document;
    ExportSection section;
    // Asset id → whether the media has an audio stream; an asset missing here counts as silent.
    std::unordered_map<std::string, bool> assetHasAudio;
    RenderSettings settings;
    // Video media whose pixel format allows the single-clip path (see takesSingleClipPath).
    std::unordered_set<std::string> singleClipAssets;
    // Filled by writeFilterGraphScript: file name → text to write as UTF-8 (a text clip's
    // "text_N.txt", a grade's colour table "grade_N.cube") and file name → mask to rasterise
    // ("mask_N.png"), all to be written beside the script.
    std::map<std::string, std::string> textFiles;
    std::map<std::string, ClipMask> maskFiles;
    // Video media whose picture has the export's shape (width / height, pixels square or not), so
    // that fitted to the frame it leaves no border.
    std::unordered_set<std::string> fillingAssets;
};

// The "composition.ffscript" of the section's picture: statements joined by ";\n" that end in the
// label [video] (yuv420p at the export size), exactly the section long. The section's video and
// image clips are the run's inputs 0, 1, 2… in section order. The sound is compiled for the whole
// montage at once (compileMontageSound).
// Throws std::out_of_range for a clip whose track is not in the document.
std::string writeFilterGraphScript(CompileContext& context);

}  // namespace kavro
