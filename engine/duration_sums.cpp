// The two duration sums that bound a montage: single passes over caller-owned arrays, no
// allocation, and the first invalid entry decides.
#include <cstdint>

#include "engine/guarded_call.h"
#include "engine/kavro_engine.h"

namespace kavro::engine {
namespace {

constexpr int64_t invalidDuration = -1;

// A negative count, taken as unsigned, is beyond the limit too.
bool countAllowed(int32_t count) { return static_cast<uint32_t>(count) <= KAVRO_ENGINE_MAX_CLIPS; }

// Length of a source span, or -1 when it is empty, reversed, negative or beyond 60 hours.
int64_t spanLength(int64_t in, int64_t out) {
    if (in < 0 || out <= in || out > KAVRO_ENGINE_MAX_DURATION_MS) return invalidDuration;
    return out - in;
}

int64_t multitrackDuration(const int64_t* starts, const int64_t* ins, const int64_t* outs, int32_t count) {
    if (!countAllowed(count)) return invalidDuration;
    if (count != 0 && (starts == nullptr || ins == nullptr || outs == nullptr)) return invalidDuration;
    int64_t latestEnd = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (starts[i] < 0) return invalidDuration;
        const int64_t length = spanLength(ins[i], outs[i]);
        if (length < 0) return invalidDuration;
        if (starts[i] > KAVRO_ENGINE_MAX_DURATION_MS - length) return invalidDuration;
        if (starts[i] + length > latestEnd) latestEnd = starts[i] + length;
    }
    return latestEnd;
}

int64_t timelineDuration(const int64_t* ins, const int64_t* outs, int32_t count) {
    if (!countAllowed(count)) return invalidDuration;
    if (count != 0 && (ins == nullptr || outs == nullptr)) return invalidDuration;
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t length = spanLength(ins[i], outs[i]);
        if (length < 0) return invalidDuration;
        if (sum > KAVRO_ENGINE_MAX_DURATION_MS - length) return invalidDuration;
        sum += length;
    }
    return sum;
}

}  // namespace
}  // namespace kavro::engine

extern "C" {

KAVRO_ENGINE_API int64_t kavro_multitrack_duration(const int64_t* starts, const int64_t* ins,
                                                   const int64_t* outs, int32_t count) noexcept {
    return kavro::engine::guardedCall(kavro::engine::invalidDuration, [&] {
        return kavro::engine::multitrackDuration(starts, ins, outs, count);
    });
}

KAVRO_ENGINE_API int64_t kavro_timeline_duration(const int64_t* ins, const int64_t* outs,
                                                 int32_t count) noexcept {
    return kavro::engine::guardedCall(kavro::engine::invalidDuration,
                                      [&] { return kavro::engine::timelineDuration(ins, outs, count); });
}

}  // extern "C"
