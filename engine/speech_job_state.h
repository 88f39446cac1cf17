#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace kavro::engine {

// Process-wide state of the speech job; it lives as long as the library is loaded.

// Held by the running transcription; only ever tried, never waited on.
extern std::mutex ai_job_lock;
// Set by a cancel, cleared by a prepare; read by the job and by the recogniser's abort check.
extern std::atomic<uint8_t> ai_cancel_requested;
// Progress of the job in percent, 0 to 100.
extern std::atomic<int32_t> ai_progress_percent;

inline bool cancelRequested() { return ai_cancel_requested.load() != 0; }

}  // namespace kavro::engine
