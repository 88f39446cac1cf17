#pragma once

#include <vector>

#include "media/export/export_section.h"
#include "media/export/filter_script.h"

namespace kavro {

// The ffmpeg runs that render the montage's picture: consecutive stretches of it, each either one
// composed section (writeFilterGraphScript) or several sections drawn together (compilePictureRun);
// `plain` when all of them are plain.
struct SectionRun {
    std::vector<ExportSection> sections;
    bool plain = false;
};

// A montage of plain sections alone is one run (its encoder given the threads of all). Otherwise,
// runs of about the same length for `runsAtOnce` encoders side by side: sections well over a
// share are cut into pieces (a section renders the same picture wherever it is cut), and
// neighbouring pieces, plain or composed, are drawn together up to a share and a half (a run a
// little longer costs less than one more short run). A share is never below two
// seconds: shorter runs cost more in start-up than they save.
std::vector<SectionRun> planSectionRuns(const CompileContext& media,
                                        const std::vector<ExportSection>& sections, int runsAtOnce);

// The stretch a run covers, as one section (its clips left out).
ExportSection spanOf(const SectionRun& run);

}  // namespace kavro
