#pragma once

#include <optional>
#include <string>

#include "document/immutable_vector.h"

namespace kavro {

// A vertex of a pen mask; the tangent handles are offsets from the vertex.
struct MaskPoint {
    double x = 0.0;
    double y = 0.0;
    double inX = 0.0;
    double inY = 0.0;
    double outX = 0.0;
    double outY = 0.0;

    bool operator==(const MaskPoint&) const = default;
};

struct ClipMask {
    std::string kind = "none";  // "none", "rectangle", "rounded", "ellipse" or "pen"
    double left = 0.1;
    double top = 0.1;
    double right = 0.9;
    double bottom = 0.9;
    double radius = 0.1;
    bool inverted = false;
    ImmutableVector<MaskPoint> points;

    bool operator==(const ClipMask&) const = default;
};

struct MaskChanges {
    std::optional<double> left{};
    std::optional<double> top{};
    std::optional<double> right{};
    std::optional<double> bottom{};
    std::optional<double> radius{};
    std::optional<bool> inverted{};
    std::optional<ImmutableVector<MaskPoint>> points{};
};

// The kind never changes.
ClipMask copyMaskWith(const ClipMask& mask, const MaskChanges& changes);

}  // namespace kavro
