// Cost of compiling a whole montage for export: the cut into sections and, for every section, its
// filter script and argument list, for documents of 50 and 500 heavy clips (pen masks, keyframes).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "document/tests/document_builders.h"
#include "media/export/export_section.h"
#include "media/export/ffmpeg_arguments.h"
#include "media/export/filter_script.h"

namespace {

using namespace kavro;

const RenderSettings kSettings{1920, 1080, 30, true};

// Maps each asset id to a made-up path, so the argument lists can be built without generating
// media.
std::unordered_map<std::string, std::string> mediaPaths(const TimelineDocument& document) {
    std::unordered_map<std::string, std::string> paths;
    for (const auto& asset : document.assets()) paths.emplace(asset.id, "/media/" + asset.id + ".mp4");
    return paths;
}

void BM_CutExportSections(benchmark::State& state) {
    // Built before the loop, so the time covers the cutting alone.
    const TimelineDocument document = test::heavyParts(static_cast<int>(state.range(0))).build();
    for (auto _ : state) benchmark::DoNotOptimize(cutExportSections(document, kSettings.fps));
}

void BM_CompileEverySection(benchmark::State& state) {
    const TimelineDocument document = test::heavyParts(static_cast<int>(state.range(0))).build();
    const auto paths = mediaPaths(document);
    std::size_t scriptBytes = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the script size of one whole montage however
        // many iterations ran.
        scriptBytes = 0;
        // Cutting is repeated inside the timed loop, so this figure includes what
        // BM_CutExportSections measures; the difference between the two is roughly the cost of
        // scripts and arguments.
        const auto sections = cutExportSections(document, kSettings.fps);
        for (std::size_t n = 0; n < sections.size(); ++n) {
            CompileContext context{document, sections[n], {}, kSettings, {}, {}, {}};
            scriptBytes += writeFilterGraphScript(context).size();
            // Nothing else uses the argument list, so this keeps the compiler from dropping the
            // work. The script's size is kept in use by the counter.
            benchmark::DoNotOptimize(
                buildFfmpegArguments(sections[n], paths, kSettings, sectionFileName(n), false));
        }
    }
    state.counters["script_bytes"] = static_cast<double>(scriptBytes);
}

BENCHMARK(BM_CutExportSections)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileEverySection)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
