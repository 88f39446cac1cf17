#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/edit/edit_command.h"

namespace kavro {

// The edits of the selected clip, by its id. Without a selection each refuses with the message
// that says what to select first.
EditCommand splitSelectedClipEdit(std::optional<std::string> selectedClipId, std::int64_t playheadMs);
EditCommand deleteSelectedClipEdit(std::optional<std::string> selectedClipId);

}  // namespace kavro
