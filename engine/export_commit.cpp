// The final step of an export: the verified temporary file takes its destination's name.
#include "engine/file_move.h"
#include "engine/guarded_call.h"
#include "engine/kavro_engine.h"
#include "engine/utf8_validation.h"

namespace kavro::engine {
namespace {

// The order of the tests matters: null is ruled out before path[0] is read, and only a non-empty
// string reaches the UTF-8 check.
bool usablePath(const char* path) { return path != nullptr && path[0] != '\0' && isValidUtf8(path); }

int32_t commitExport(const char* source, const char* destination) {
    if (!usablePath(source) || !usablePath(destination)) return KAVRO_ENGINE_REFUSED;
    // A failed move gives the same code as an unusable path, so the caller learns that nothing was
    // committed but not why.
    return moveFileWithoutReplace(source, destination) ? KAVRO_ENGINE_DONE : KAVRO_ENGINE_REFUSED;
}

}  // namespace
}  // namespace kavro::engine

extern "C" KAVRO_ENGINE_API int32_t kavro_commit_export(const char* source,
                                                        const char* destination) noexcept {
    return kavro::engine::guardedCall<int32_t>(
        KAVRO_ENGINE_REFUSED, [&] { return kavro::engine::commitExport(source, destination); });
}
