#include "document/clip_mask.h"

namespace kavro {

ClipMask copyMaskWith(const ClipMask& mask, const MaskChanges& changes) {
    ClipMask copy = mask;
    if (changes.left) copy.left = *changes.left;
    if (changes.top) copy.top = *changes.top;
    if (changes.right) copy.right = *changes.right;
    if (changes.bottom) copy.bottom = *changes.bottom;
    if (changes.radius) copy.radius = *changes.radius;
    if (changes.inverted) copy.inverted = *changes.inverted;
    if (changes.points) copy.points = *changes.points;
    return copy;
}

}  // namespace kavro
