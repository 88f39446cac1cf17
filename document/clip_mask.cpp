/*
 * Builds a changed copy of a mask; `kind` carries over because no change can name it.
 */
#include "document/clip_mask.h"

#include "document/apply_if_given.h"

namespace kavro {

ClipMask copyMaskWith(const ClipMask& mask, const MaskChanges& changes) {
    ClipMask copy = mask;
    applyIfGiven(copy.left, changes.left);
    applyIfGiven(copy.top, changes.top);
    applyIfGiven(copy.right, changes.right);
    applyIfGiven(copy.bottom, changes.bottom);
    applyIfGiven(copy.radius, changes.radius);
    applyIfGiven(copy.inverted, changes.inverted);
    // A given but empty list clears the points; an absent one keeps them.
    applyIfGiven(copy.points, changes.points);
    return copy;
}

}  // namespace kavro
