/*
 * Holds the fixed table of transition kinds with their French labels, and answers whether a kind
 * is in it.
 */
#include "workspace/editor/transition_presets.h"

#include <algorithm>

namespace kavro {

// Built on the first call and shared afterwards, so the returned reference stays valid while the
// program runs.
const std::array<TransitionPreset, 3>& transitionPresets() {
    static const std::array<TransitionPreset, 3> presets{{
        {QStringLiteral("dissolve"), QStringLiteral("Fondu croisé")},
        {QStringLiteral("dip"), QStringLiteral("Passage au noir")},
        {QStringLiteral("slide"), QStringLiteral("Glissement")},
    }};
    return presets;
}

// The comparison is exact and case-sensitive: "dip" matches, "Dip" does not.
bool isTransitionPresetKind(const QString& kind) {
    const auto& presets = transitionPresets();
    return std::any_of(presets.begin(), presets.end(),
                       [&kind](const TransitionPreset& preset) { return preset.kind == kind; });
}

}  // namespace kavro
