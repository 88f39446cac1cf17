/*
 * Converts clip kinds to and from their stored names through one table, so both directions agree.
 */
#include "document/clip_kind.h"

#include <array>
#include <utility>

namespace kavro {
namespace {
constexpr std::array<std::pair<ClipKind, std::string_view>, 4> kNames{{
    {ClipKind::video, "video"},
    {ClipKind::audio, "audio"},
    {ClipKind::text, "text"},
    {ClipKind::image, "image"},
}};
}  // namespace

std::string_view clipKindName(ClipKind kind) {
    for (const auto& [value, name] : kNames) {
        if (value == kind) return name;
    }
    // Reached only by a value that is not in the table.
    return "video";
}

// The match is exact and case-sensitive: "Video" gives nothing.
std::optional<ClipKind> clipKindFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace kavro
