#pragma once

#include <string>

#include "document/clip_mask.h"

namespace kavro {

// The mask section's status line: "Créer dans le moniteur" without a mask, else the kind, with the
// point count for a pen outline ("pen · 5 points").
std::string maskStatusText(const ClipMask& mask);

}  // namespace kavro
