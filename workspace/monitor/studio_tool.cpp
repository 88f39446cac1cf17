/*
 * Gives each tool its name and tells mask tools by the first four letters of it. A renamed or new
 * mask tool must therefore keep the "mask" prefix, and no other tool may use it.
 */
#include "workspace/monitor/studio_tool.h"

namespace kavro {

bool isMaskTool(StudioTool tool) { return studioToolName(tool).substr(0, 4) == "mask"; }

std::string_view studioToolName(StudioTool tool) {
    switch (tool) {
    case StudioTool::select:
        return "select";
    case StudioTool::move:
        return "move";
    case StudioTool::scale:
        return "scale";
    case StudioTool::rotate:
        return "rotate";
    case StudioTool::maskRectangle:
        return "maskRectangle";
    case StudioTool::maskRounded:
        return "maskRounded";
    case StudioTool::maskEllipse:
        return "maskEllipse";
    case StudioTool::maskPen:
        return "maskPen";
    case StudioTool::text:
        return "text";
    }
    // Reached only for a value outside the enumeration.
    return "select";
}

}  // namespace kavro
