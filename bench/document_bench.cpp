// Cost of the document work that runs on every edit (build, validate, measure) and on every save or
// load (encode, decode), for small, large and maximal documents. Decoding runs beside simdjson's DOM
// parse of the same text, which only parses: no validation, no document built.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "document/tests/document_builders.h"
#include "document/timeline_json_reader.h"
#include "document/timeline_json_writer.h"

namespace {

using namespace kavro;

TimelineDocument documentOf(int clips) { return test::heavyParts(clips).build(); }

void setSizeCounters(benchmark::State& state, const TimelineDocument& document) {
    state.counters["clips"] = static_cast<double>(document.clips().size());
    state.counters["json_bytes"] = static_cast<double>(document.encodedSize());
}

// Everything from the lists: placement, validation, the size of every record.
void BM_BuildAndValidateFromScratch(benchmark::State& state) {
    const test::DocumentParts parts = test::heavyParts(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(parts.build());
    setSizeCounters(state, parts.build());
}

// What one edit costs: one clip changed, the rest shared with the previous document.
void BM_OneClipChange(benchmark::State& state) {
    const TimelineDocument document = documentOf(static_cast<int>(state.range(0)));
    const std::size_t middle = document.clips().size() / 2;
    double x = 0.1;
    for (auto _ : state) {
        x = x > 0.9 ? 0.1 : x + 0.001;
        const auto clips =
            document.clips().replacedAt(middle, copyClipWith(document.clips()[middle], {.x = x}));
        benchmark::DoNotOptimize(copyTimelineWith(document, {.clips = clips}));
    }
    setSizeCounters(state, document);
}

void BM_Encode(benchmark::State& state) {
    const TimelineDocument document = documentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(encodeTimelineJson(document));
    state.SetBytesProcessed(state.iterations() * document.encodedSize());
    setSizeCounters(state, document);
}

void BM_Decode(benchmark::State& state) {
    const TimelineDocument document = documentOf(static_cast<int>(state.range(0)));
    const std::string text = encodeTimelineJson(document);
    for (auto _ : state) benchmark::DoNotOptimize(decodeTimelineJson(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    setSizeCounters(state, document);
}

// The peer: simdjson's DOM of the same text, its parser and padded copy of the text made once, as its
// callers keep them.
void BM_DecodeSimdjsonPeer(benchmark::State& state) {
    const TimelineDocument document = documentOf(static_cast<int>(state.range(0)));
    const simdjson::padded_string text(encodeTimelineJson(document));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS)
            state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    setSizeCounters(state, document);
}

// 50 and 500 clips; 500 heavy clips is the largest document the size limit allows (about 2 MiB).
BENCHMARK(BM_BuildAndValidateFromScratch)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneClipChange)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSimdjsonPeer)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
