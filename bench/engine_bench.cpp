// The duration sums guard every export and are asked for on the UI thread: a full montage of 500
// clips must cost next to nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/kavro_engine.h"

namespace {

struct Montage {
    std::vector<int64_t> starts, ins, outs;
};

Montage fullMontage() {
    Montage montage;
    for (int64_t i = 0; i < KAVRO_ENGINE_MAX_CLIPS; ++i) {
        montage.starts.push_back(i * 4000);
        montage.ins.push_back(1000);
        montage.outs.push_back(5000);
    }
    return montage;
}

void multitrackDurationOf500Clips(benchmark::State& state) {
    const Montage montage = fullMontage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kavro_multitrack_duration(montage.starts.data(), montage.ins.data(),
                                                           montage.outs.data(), KAVRO_ENGINE_MAX_CLIPS));
    }
}
BENCHMARK(multitrackDurationOf500Clips);

void timelineDurationOf500Clips(benchmark::State& state) {
    const Montage montage = fullMontage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            kavro_timeline_duration(montage.ins.data(), montage.outs.data(), KAVRO_ENGINE_MAX_CLIPS));
    }
}
BENCHMARK(timelineDurationOf500Clips);

}  // namespace
