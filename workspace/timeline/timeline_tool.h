#pragma once

#include <string>
#include <string_view>

namespace kavro {

// The timeline's active tool; the clip tiles read it to decide which gestures they take.
enum class TimelineTool { select, razor, rolling, ripple, slip };

// "TimelineTool." followed by the value's name.
std::string timelineToolText(TimelineTool tool);
std::string_view timelineToolName(TimelineTool tool);

}  // namespace kavro
