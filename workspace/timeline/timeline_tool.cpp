/*
 * Gives each timeline tool a fixed lower-case name and a longer prefixed text built from it.
 */
#include "workspace/timeline/timeline_tool.h"

namespace kavro {

std::string_view timelineToolName(TimelineTool tool) {
    switch (tool) {
        case TimelineTool::select:
            return "select";
        case TimelineTool::razor:
            return "razor";
        case TimelineTool::rolling:
            return "rolling";
        case TimelineTool::ripple:
            return "ripple";
        case TimelineTool::slip:
            return "slip";
    }
    // A value outside the cases above falls back to the select name.
    return "select";
}

std::string timelineToolText(TimelineTool tool) {
    return "TimelineTool." + std::string(timelineToolName(tool));
}

}  // namespace kavro
