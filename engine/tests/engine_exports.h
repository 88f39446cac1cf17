#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "engine/kavro_engine.h"

namespace kavro::engine::testing {

// The engine's exports, looked up by name in a library opened with dlopen, as the application does.
struct EngineExports {
    kavro_multitrack_duration_fn multitrackDuration = nullptr;
    kavro_timeline_duration_fn timelineDuration = nullptr;
    kavro_commit_export_fn commitExport = nullptr;
    kavro_ai_prepare_fn aiPrepare = nullptr;
    kavro_ai_cancel_fn aiCancel = nullptr;
    kavro_ai_progress_fn aiProgress = nullptr;
    kavro_ai_transcribe_fn aiTranscribe = nullptr;
};

template <typename Function>
Function lookUp(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<Function>(symbol);
}

// Opens the library once per process and keeps it loaded, like the application's holder.
inline EngineExports loadEngine(const char* path) {
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error(dlerror());
    EngineExports exports;
    exports.multitrackDuration = lookUp<kavro_multitrack_duration_fn>(library, "kavro_multitrack_duration");
    exports.timelineDuration = lookUp<kavro_timeline_duration_fn>(library, "kavro_timeline_duration");
    exports.commitExport = lookUp<kavro_commit_export_fn>(library, "kavro_commit_export");
    exports.aiPrepare = lookUp<kavro_ai_prepare_fn>(library, "kavro_ai_prepare");
    exports.aiCancel = lookUp<kavro_ai_cancel_fn>(library, "kavro_ai_cancel");
    exports.aiProgress = lookUp<kavro_ai_progress_fn>(library, "kavro_ai_progress");
    exports.aiTranscribe = lookUp<kavro_ai_transcribe_fn>(library, "kavro_ai_transcribe");
    return exports;
}

// The library the application ships.
inline const EngineExports& shippedEngine() {
    static const EngineExports exports = loadEngine(KAVRO_ENGINE_PATH);
    return exports;
}

// The same library built with the scripted test recogniser.
inline const EngineExports& scriptedEngine() {
    static const EngineExports exports = loadEngine(KAVRO_ENGINE_SCRIPTED_PATH);
    return exports;
}

}  // namespace kavro::engine::testing
