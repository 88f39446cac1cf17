#pragma once

#include <string>
#include <string_view>

#include "workspace/editor/editor_tools.h"

namespace kavro {

// "TimelineTool." followed by the value's name.
std::string timelineToolText(TimelineTool tool);
std::string_view timelineToolName(TimelineTool tool);

}  // namespace kavro
