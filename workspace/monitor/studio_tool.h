/*
 * Names the tools of the monitor and tells which of them draw masks.
 */
#pragma once

#include <string_view>

namespace kavro {

enum class StudioTool { select, move, scale, rotate, maskRectangle, maskRounded, maskEllipse, maskPen, text };

bool isMaskTool(StudioTool tool);
std::string_view studioToolName(StudioTool tool);

}  // namespace kavro
