#pragma once

#include <functional>

namespace kavro {

// What the inspector opens outside itself; a control whose action is not given is not shown.
struct InspectorActions {
    std::function<void()> openAnimationCurves{};
};

}  // namespace kavro
