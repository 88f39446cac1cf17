/*
 * Builds the mask's shape at the area's pixel size and converts it to a painter path.
 */
#include "workspace/painters/monitor/mask_outline_path.h"

#include "document/edit/mask_path.h"
#include "media/composition_capture/mask_painter_path.h"

namespace kavro {

QPainterPath maskOutlinePath(const ClipMask& mask, QSizeF area) {
    return maskPainterPath(buildMaskPath(mask, area.width(), area.height()));
}

}  // namespace kavro
