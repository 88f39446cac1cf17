#pragma once

#include <string>
#include <vector>

#include "workspace/timeline/timeline_tool.h"

namespace kavro {

enum class ToolbarAction {
    selectTool,
    razorTool,
    split,
    closeAllGaps,
    magnetism,
    rollingTool,
    rippleTool,
    slipTool,
    undo,
    redo,
    zoomOut,
    zoomIn,
    fit,
};

struct ToolbarItem {
    ToolbarAction action;
    std::string tooltip;
    bool enabled = true;
    bool selected = false;

    bool operator==(const ToolbarItem&) const = default;
};

struct ToolbarState {
    bool editingAllowed = false;
    bool canUndo = false;
    bool canRedo = false;
    bool magnetism = true;
    TimelineTool tool = TimelineTool::select;
};

// The thirteen buttons after the "TIMELINE" label, in order, with their tooltips and states: the
// tools and edits follow the editing gate, magnetism and zoom are always usable.
std::vector<ToolbarItem> timelineToolbarItems(const ToolbarState& state);

}  // namespace kavro
