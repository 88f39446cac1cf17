#pragma once

#include <optional>
#include <string_view>

namespace kavro {

// What a clip shows or plays; media items use it too. Stored by its value name.
enum class ClipKind { video, audio, text, image };

std::string_view clipKindName(ClipKind kind);
std::optional<ClipKind> clipKindFromName(std::string_view name);

}  // namespace kavro
