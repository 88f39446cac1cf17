#pragma once

#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workspace/timeline/timeline_menus.h"

class QWidget;

namespace kavro {

// Shows entries at a global position and gives back the chosen value, or none when dismissed.
using TimelineMenuPresenter =
    std::function<std::optional<std::string>(const std::vector<TimelineMenuEntry>&, QPoint globalPos)>;

// The timeline's popup menu, 286 px wide, kept 4 px inside the window of `context`.
std::optional<std::string> showTimelineMenuAt(const std::vector<TimelineMenuEntry>& entries, QPoint globalPos,
                                              QWidget* context);

// The presenter that shows the real menu over `context`.
TimelineMenuPresenter popupMenuPresenter(QWidget* context);

}  // namespace kavro
