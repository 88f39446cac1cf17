#pragma once

namespace kavro {

// The monitor's tools; the four mask tools are those named mask...
enum class StudioTool { select, move, scale, rotate, maskRectangle, maskRounded, maskEllipse, maskPen, text };
// The timeline's tools.
enum class TimelineTool { select, razor, rolling, ripple, slip };
// How the media bin shows its items.
enum class ProjectView { list, thumbnails, mosaic };

inline bool isMaskTool(StudioTool tool) {
    return tool == StudioTool::maskRectangle || tool == StudioTool::maskRounded ||
           tool == StudioTool::maskEllipse || tool == StudioTool::maskPen;
}

}  // namespace kavro
