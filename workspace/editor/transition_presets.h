#pragma once

#include <QString>
#include <array>

namespace kavro {

// The transitions a user picks by name, in the order offered. The same table decides which kinds
// a stored or chosen default transition may have.
struct TransitionPreset {
    QString kind;
    QString label;
};

const std::array<TransitionPreset, 3>& transitionPresets();
bool isTransitionPresetKind(const QString& kind);

}  // namespace kavro
