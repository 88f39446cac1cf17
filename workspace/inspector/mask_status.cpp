/*
 * Chooses the mask section's status line, ruling out the missing mask before it looks at the kind.
 */
#include "workspace/inspector/mask_status.h"

namespace kavro {

std::string maskStatusText(const ClipMask& mask) {
    if (mask.kind == "none") return "Créer dans le moniteur";
    if (mask.kind != "pen") return mask.kind;
    return mask.kind + " · " + std::to_string(mask.points.size()) + " points";
}

}  // namespace kavro
