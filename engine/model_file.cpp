/*
 * Loads a whole model file into one buffer sized from the opened file, so an empty, oversized or
 * shortened file yields none, not a partial model.
 */
#include "engine/model_file.h"

#include <cstdint>

#include "engine/file_io.h"

namespace kavro::engine {
namespace {

constexpr int64_t maxModelBytes = 100'000'000;

}  // namespace

std::optional<std::vector<char>> readModelFile(const char* path) {
    auto file = openBoundedFile(path, maxModelBytes);
    if (!file) return std::nullopt;
    std::vector<char> model(static_cast<size_t>(file->size));
    if (!readFully(file->fd.get(), model.data(), model.size())) return std::nullopt;
    return model;
}

}  // namespace kavro::engine
