// The small calls around the speech job: prepare, cancel and progress. They are lock-free except
// for prepare's single try of the job lock, so a UI thread may call them at any time.
#include "engine/speech_job_state.h"

#include "engine/guarded_call.h"
#include "engine/kavro_engine.h"

namespace kavro::engine {

std::mutex ai_job_lock;
std::atomic<uint8_t> ai_cancel_requested{0};
std::atomic<int32_t> ai_progress_percent{0};

static_assert(std::atomic<uint8_t>::is_always_lock_free && std::atomic<int32_t>::is_always_lock_free);

namespace {

// Does not reserve the engine: the transcription call takes the lock again. A cancel sent before
// this call is indistinguishable from one left over by the previous job, so it is cleared; the
// caller re-sends a cancel it wants honoured after a successful prepare.
int32_t prepare() {
    std::unique_lock lock(ai_job_lock, std::try_to_lock);
    if (!lock.owns_lock()) return 0;
    ai_cancel_requested.store(0);
    ai_progress_percent.store(0);
    return 1;
}

}  // namespace
}  // namespace kavro::engine

extern "C" {

KAVRO_ENGINE_API int32_t kavro_ai_prepare(void) noexcept {
    return kavro::engine::guardedCall<int32_t>(0, [] { return kavro::engine::prepare(); });
}

KAVRO_ENGINE_API void kavro_ai_cancel(void) noexcept { kavro::engine::ai_cancel_requested.store(1); }

KAVRO_ENGINE_API int32_t kavro_ai_progress(void) noexcept {
    return kavro::engine::ai_progress_percent.load();
}

}  // extern "C"
