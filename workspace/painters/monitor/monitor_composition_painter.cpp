/*
 * Draws the timeline's picture at the playhead, from the bottom layer up. The paint method gathers
 * the visible clips, swaps in pending masks and placements, and hands each clip to
 * paintMonitorClipLayer, which sets the box's transform and opacity. A picture without a mask goes
 * straight to the painter, while text and masked clips are first drawn into an offscreen layer.
 * Graded pictures come from a cache that is swept once the last clip is drawn.
 */
#include "workspace/painters/monitor/monitor_composition_painter.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "media/composition_capture/mask_outline_path.h"
#include "platform/theme/theme_colours.h"
#include "workspace/painters/monitor/color_matrix_filter.h"

namespace kavro {
namespace {

constexpr double kTextLineHeight = 1.2;

// The layer is drawn into a picture no larger than the frame, so a box zoomed far beyond it costs
// no more than the frame itself.
double layerResolution(QSizeF box, QSizeF frame) {
    const double boxArea = box.width() * box.height();
    const double frameArea = frame.width() * frame.height();
    // For a 960 x 540 frame and a box at scale 2, the box has four times the area, so sqrt(1/4) =
    // 0.5 brings the layer back to 960 x 540.
    return boxArea > frameArea ? std::sqrt(frameArea / boxArea) : 1.0;
}

void paintPicture(QPainter& painter, QSizeF box, const QImage& picture) {
    if (picture.isNull()) {
        const double side = std::min(box.width(), box.height()) / 6.0;
        painter.fillRect(QRectF((box.width() - side) / 2, (box.height() - side) / 2, side, side),
                         kMonitorPlaceholderColour);
        return;
    }
    // The whole picture stays visible, centred, with the rest of the box left untouched: a 4:3
    // picture in a 1600 x 900 box becomes 1200 x 900 with 200 free on each side.
    const QSizeF fitted = QSizeF(picture.size()).scaled(box, Qt::KeepAspectRatio);
    painter.drawImage(
        QRectF(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted),
        picture);
}

void paintText(QPainter& painter, QSizeF box, const QString& text, double pixelSize) {
    if (pixelSize <= 0.0) return;
    QFont font(kMontageFontFamily);
    // QFont takes whole pixel sizes above zero, so a tiny size is held at 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double lineHeight = font.pixelSize() * kTextLineHeight;
    double y = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // Centres each line in its fixed slot, so the spacing follows kTextLineHeight and not the
        // font's own line height.
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
    }
    layout.endLayout();
    painter.setPen(Qt::white);
    // By now y is the height of all lines. Text taller than the box gets a negative start and runs
    // over equally at top and bottom.
    layout.draw(&painter, QPointF(0, (box.height() - y) / 2));
}

// Keeps the layer only inside the path, with anti-aliased edges.
void applyMask(QImage& layer, const QPainterPath& visible, double resolution) {
    QImage coverage(layer.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter shape(&coverage);
        shape.setRenderHint(QPainter::Antialiasing);
        // The path is in box pixels, while the layer is the box times the resolution.
        shape.scale(resolution, resolution);
        shape.fillPath(visible, Qt::black);
    }
    QPainter keep(&layer);
    // DestinationIn multiplies the layer by the coverage's alpha: outside the path nothing stays,
    // and a half-covered edge pixel keeps about half.
    keep.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    keep.drawImage(0, 0, coverage);
}

}  // namespace

void paintMonitorClipLayer(QPainter& painter, QSizeF frame, const TimelineClip& clip,
                           const ClipFrameState& placement, const MonitorPictureSource& pictures,
                           GradedPictureCache& graded) {
    const QSizeF box = clipBoxSize(placement, frame);
    // Checked before the picture source is called, so a box under one pixel costs no picture or
    // grading.
    if (box.width() < 1.0 || box.height() < 1.0) return;
    const bool gradedClip = !isNeutralGrade(clip.grade);
    const bool text = clip.kind == ClipKind::text;
    QImage picture;
    if (!text) {
        picture = pictures(clip);
        // Graded at the picture's own size, which is never more than the box's at preview sizes.
        if (gradedClip && !picture.isNull()) picture = graded.graded(clip.id, picture, clip.grade);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Combined with the transform the painter already has; from here on, drawing is in box
    // coordinates starting at 0,0.
    painter.setTransform(clipBoxTransform(placement, frame), true);
    painter.setOpacity(std::clamp(placement.opacity, 0.0, 1.0));
    // Text takes the layer even without a mask, because its grade works on rendered pixels.
    if (clip.mask.kind == "none" && !text) {
        paintPicture(painter, box, picture);
    } else {
        const double resolution = layerResolution(box, frame);
        QImage layer(std::max(1, static_cast<int>(std::ceil(box.width() * resolution))),
                     std::max(1, static_cast<int>(std::ceil(box.height() * resolution))),
                     QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            // The inner block ends this painter before the layer is replaced, masked or drawn.
            QPainter content(&layer);
            content.setRenderHint(QPainter::SmoothPixmapTransform);
            content.setRenderHint(QPainter::TextAntialiasing);
            content.scale(resolution, resolution);
            if (text) {
                // Font sizes are relative to a box 1920 wide: size 96 in a box 960 wide is drawn
                // at 48 pixels.
                paintText(content, box, QString::fromStdString(clip.text),
                          clip.fontSize * box.width() / 1920.0);
            } else {
                paintPicture(content, box, picture);
            }
        }
        if (text && gradedClip) layer = filteredThroughColorMatrix(layer, colorGradeMatrix(clip.grade));
        // Cut after the grade, so the mask has the last word on the layer's alpha.
        if (clip.mask.kind != "none") applyMask(layer, maskOutlinePath(clip.mask, box), resolution);
        painter.drawImage(QRectF(QPointF(0, 0), box), layer);
    }
    painter.restore();
}

void MonitorCompositionPainter::paint(QPainter& painter, QSizeF size) const {
    // Calling an empty std::function would throw, so without a source nothing is drawn.
    if (document == nullptr || !pictures) return;
    GradedPictureCache paintOnly;
    GradedPictureCache& graded = gradedPictures != nullptr ? *gradedPictures : paintOnly;
    // Each clip is a copy, so a pending mask can replace its own without touching the document.
    for (TimelineClip clip : monitorLayerClips(*document, playheadMs)) {
        if (const auto mask = pendingMasks.find(clip.id); mask != pendingMasks.end())
            clip.mask = mask->second;
        const auto pending = pendingPlacements.find(clip.id);
        const ClipFrameState placement = pending != pendingPlacements.end()
                                             ? pending->second
                                             : clipTransformAt(*document, clip, double(playheadMs));
        paintMonitorClipLayer(painter, size, clip, placement, pictures, graded);
    }
    // Has to follow the loop: a sweep between two clips would drop the entries of those not yet
    // asked for in this paint.
    graded.forgetUnused();
}

}  // namespace kavro
