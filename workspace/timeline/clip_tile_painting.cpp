/*
 * Draws one clip tile from a ClipTileLook, back to front, so a later layer covers an earlier one.
 * paintClipTile owns that order, the opacity and the clip rectangle, and hands the painter and the
 * look to one helper per layer. Helpers leave pen, brush and font changed, relying on the save and
 * restore pairs in paintClipTile to undo it. The sizing functions hold plain arithmetic, and the
 * placeholder and drop preview boxes are painted on their own with their own save and restore.
 */
#include "workspace/timeline/clip_tile_painting.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"
#include "workspace/painters/timeline/fade_ramp_painter.h"
#include "workspace/painters/timeline/waveform_painter.h"
#include "workspace/timeline/clip_tile_geometry.h"
#include "workspace/timeline/fade_handles.h"

namespace kavro {

namespace {

// One record per edge, shared by every ramp painter, so the ramps repaint only when they must.
const std::shared_ptr<const FadeRamp>& fadeRampRecord(bool fadeIn) {
    // Both records are built on the first call and live until the program ends, so the returned
    // reference stays valid and repeated calls for one edge give the same pointer.
    static const auto in = std::make_shared<const FadeRamp>(FadeRamp{true});
    static const auto out = std::make_shared<const FadeRamp>(FadeRamp{false});
    return fadeIn ? in : out;
}

void paintMediaStrip(QPainter& painter, const ClipTileLook& look) {
    const TimelineClip& clip = *look.clip;
    // One pixel is left free at the left, right and bottom, and the label band at the top. A tile
    // too low or too narrow for that gets no strip at all.
    const QRectF strip(look.box.left() + 1, look.box.top() + kTileLabelBand, look.box.width() - 2,
                       look.box.height() - kTileLabelBand - 1);
    if (strip.height() <= 0 || strip.width() <= 0) return;
    if (clip.kind != ClipKind::audio && !look.thumbnails.empty()) {
        // The images share the strip equally: three of them in 300 px take 100 px each. A null
        // image keeps its slot, so its neighbours stay at their places and the tile's fill shows
        // through there.
        const double width = strip.width() / static_cast<double>(look.thumbnails.size());
        for (std::size_t i = 0; i < look.thumbnails.size(); ++i) {
            if (look.thumbnails[i].isNull()) continue;
            painter.drawImage(
                QRectF(strip.left() + width * static_cast<double>(i), strip.top(), width, strip.height()),
                look.thumbnails[i]);
        }
    }
    // The height comes from the whole box, not from the strip below the label. The wave is drawn
    // after the thumbnails, over their lower part.
    const double waveHeight = clipWaveformHeight(clip.kind, look.box.height());
    if (waveHeight <= 0 || !look.peaks || look.peaks->empty()) return;
    const QRectF wave(strip.left(), look.box.bottom() - waveHeight - 1, strip.width(), waveHeight);
    painter.save();
    // WaveformPainter receives a size but no position, so the origin moves to the wave's corner
    // first; the restore keeps that shift from reaching the label and the later layers.
    painter.translate(wave.topLeft());
    WaveformPainter(*look.peaks, look.mediaDurationMs, clip.startMs, clip.endMs).paint(painter, wave.size());
    painter.restore();
}

void paintLabel(QPainter& painter, const ClipTileLook& look) {
    // The insets take 14 px in all, so a tile up to 14 px wide has no label.
    const QRectF area = look.box.adjusted(9, 3, -5, 0);
    if (area.width() <= 0) return;
    painter.setFont(textFont(11));
    painter.setPen(Qt::white);
    // The text is measured with the painter's current font, so the font must be set before this;
    // measuring with another one would cut the label at the wrong width.
    const QString text =
        QFontMetricsF(painter.font())
            .elidedText(QString::fromStdString(clipTileLabel(*look.clip)), Qt::ElideRight, area.width());
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 14), Qt::AlignLeft | Qt::AlignTop, text);
}

// On a dark chip and above the fade ramps, so the badge reads over waveforms and thumbnails.
void paintTransitionBadge(QPainter& painter, const QRectF& box) {
    const QRectF badge(box.left() + 4, box.bottom() - 13, 9, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blackAt(170));
    painter.drawRoundedRect(badge.adjusted(-2, -2, 2, 2), 3, 3);
    QPainterPath bowtie;
    // The corners are visited crosswise: both diagonals cross in the middle, which leaves two
    // triangles, left and right, that meet at their tips.
    bowtie.moveTo(badge.topLeft());
    bowtie.lineTo(badge.bottomRight());
    bowtie.lineTo(badge.topRight());
    bowtie.lineTo(badge.bottomLeft());
    bowtie.closeSubpath();
    painter.fillPath(bowtie, whiteAt(200));
}

void paintKeyframeTicks(QPainter& painter, const ClipTileLook& look) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAmberColour);
    for (std::int64_t time : keyframeTickTimes(*look.clip)) {
        // Tick times count from the same origin as startMs. With startMs 500, a tick at 1500 and
        // 100 px per second, the tick lies 100 px into the tile; the 4 px taken off centre the 8
        // px wide diamond on that point.
        const double x =
            look.box.left() + static_cast<double>(time - look.clip->startMs) / 1000.0 * look.pps - 4;
        const double y = look.box.bottom() - 8;
        QPainterPath diamond;
        diamond.moveTo(x + 4, y);
        diamond.lineTo(x + 8, y + 4);
        diamond.lineTo(x + 4, y + 8);
        diamond.lineTo(x, y + 4);
        diamond.closeSubpath();
        painter.drawPath(diamond);
    }
}

void paintTrimHandles(QPainter& painter, const ClipTileLook& look) {
    for (bool start : {true, false}) {
        const QRectF handle(start ? look.box.left() : look.box.right() - kTrimHandleWidth, look.box.top(),
                            kTrimHandleWidth, look.box.height());
        // The accent backing marks a selected clip, while the 2 by 18 px bar in the handle's
        // middle is drawn in either state.
        if (look.selected) painter.fillRect(handle, accentColour(110));
        painter.fillRect(QRectF(handle.center().x() - 1, handle.center().y() - 9, 2, 18), whiteAt(170));
    }
}

void paintFadeEdge(QPainter& painter, const ClipTileLook& look, bool fadeIn) {
    const double width = look.box.width();
    const std::int64_t value = fadeIn ? look.fadeInShownMs : look.fadeOutShownMs;
    // draggedFadeIn is an optional: when it is empty it equals neither true nor false, so without
    // a drag neither edge counts as dragged.
    const bool dragging = look.draggedFadeIn == fadeIn;
    // A zero length draws no ramp, but the grip below is still drawn, at the tile's edge.
    if (value > 0) {
        const double rampWidth = fadeRampWidth(width, look.pps, value);
        const double left = fadeIn ? look.box.left() : look.box.right() - rampWidth;
        // The ramp starts at kFadeRampTop, 17 px down, just under the 16 px high grip, and stops 1
        // px above the bottom: a 60 px tile gets a 42 px ramp.
        const QRectF ramp(left, look.box.top() + kFadeRampTop, rampWidth,
                          look.box.height() - kFadeRampTop - 1);
        painter.save();
        painter.translate(ramp.topLeft());
        FadeRampPainter(fadeRampRecord(fadeIn)).paint(painter, ramp.size());
        painter.restore();
    }
    // The offset runs from the tile's side to the grip's outer edge, so at the right the grip's
    // own width comes off too: right side 300 and offset 50 put the 12 px grip at 238 to 250.
    const double offset = fadeHandleOffset(width, look.pps, value);
    const double handleLeft =
        fadeIn ? look.box.left() + offset : look.box.right() - offset - kFadeHandleWidth;
    const QRectF grip(handleLeft, look.box.top(), kFadeHandleWidth, kFadeHandleHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.editable ? kGoldColour : kLockedGripColour);
    // The visible grip is 2 px smaller on each side than its rectangle, 8 by 12 px.
    painter.drawRoundedRect(grip.adjusted(2, 2, -2, -2), 2, 2);
    if (!fadeLengthLabelShown(dragging, value, width)) return;
    painter.setFont(textFont(9));
    const QString label = QString::fromStdString(fadeHandleLabel(fadeIn, value));
    // The 8 px added leave 4 px on either side of the centred text. The width depends on the font
    // set just above.
    const double labelWidth = QFontMetricsF(painter.font()).horizontalAdvance(label) + 8;
    const double labelLeft = fadeIn ? look.box.left() + 14 : look.box.right() - 14 - labelWidth;
    const QRectF chip(labelLeft, look.box.bottom() - 3 - 13, labelWidth, 13);
    painter.setBrush(blackAt(150));
    painter.drawRoundedRect(chip, 3, 3);
    painter.setPen(Qt::white);
    painter.drawText(chip, Qt::AlignCenter, label);
}

// The ring between the box and the box inset by `width`, filled: an antialiased stroke of a rounded
// rectangle costs several times more and the ring looks the same.
void paintBorder(QPainter& painter, const QRectF& box, double width, const QColor& colour) {
    QPainterPath ring;
    // With the odd-even rule the area inside both rectangles counts twice and stays empty, so only
    // the ring is filled. The inner radius shrinks with the width, 3 px for a 2 px border, to keep
    // the ring even round the corners.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(box, 5, 5);
    ring.addRoundedRect(box.adjusted(width, width, -width, -width), 5 - width, 5 - width);
    painter.fillPath(ring, colour);
}

void paintRazorLine(QPainter& painter, const ClipTileLook& look) {
    // razorX is read without a check, so callers must test it first, as paintClipTile does. It
    // counts from the tile's left side.
    const double x = look.box.left() + *look.razorX;
    // The line stands out 3 px above and below the tile, so it must be painted after the clip
    // rectangle is lifted. The accent halo under it is 6 px wide.
    const QRectF line(x - 1, look.box.top() - 3, 2, look.box.height() + 6);
    painter.fillRect(line.adjusted(-2, 0, 2, 0), accentColour(90));
    painter.fillRect(line, Qt::white);
}

}  // namespace

QColor clipKindColour(ClipKind kind) {
    switch (kind) {
        case ClipKind::audio:
            return kAudioClipColour;
        case ClipKind::text:
            return kTextClipColour;
        case ClipKind::video:
        // Images share the video colour, and so does a kind that no case names.
        case ClipKind::image:
            break;
    }
    return kVideoClipColour;
}

int thumbnailCount(double stripWidth) {
    // Clamping comes before the cast, so a huge width cannot overflow the int. 250 px gives 3, and
    // a width of 0 still gives 1.
    return static_cast<int>(std::clamp(std::ceil(stripWidth / 100.0), 1.0, 12.0));
}

std::int64_t thumbnailTimeMs(const TimelineClip& clip, int index, int count) {
    // The count must be above zero, which thumbnailCount guarantees. For a span of 1000 to 5000
    // and four thumbnails, index 1 gives 2000 and index 3 gives 4000: each picture shows the time
    // at its slot's left side.
    const std::int64_t time =
        clip.startMs +
        std::llround(static_cast<double>(index) * static_cast<double>(clip.endMs - clip.startMs) / count);
    // Rounding can reach the end on very short spans: with 0 to 2 ms and 12 thumbnails, index 11
    // rounds to 2 and is held at 1.
    return std::min(time, clip.endMs - 1);
}

double clipWaveformHeight(ClipKind kind, double heightPx) {
    // The negated comparison also turns away a NaN height. At 22 px the wave is 11 px high, and
    // from 36 px on it stays at 18.
    if (kind == ClipKind::image || !(heightPx >= 22.0)) return 0.0;
    return std::min(heightPx / 2.0, 18.0);
}

// The look's clip must be set, since it is dereferenced unchecked; peaks may be null and
// thumbnails empty.
void paintClipTile(QPainter& painter, const ClipTileLook& look) {
    painter.save();
    // This replaces the painter's opacity instead of multiplying it, so an opacity set by the
    // caller has no effect on the tile.
    painter.setOpacity(look.opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(look.box, 5, 5);
    painter.fillPath(shape, clipKindColour(look.clip->kind));
    // This inner level holds the clip rectangle. It has to end before the hover outline and the
    // razor line, which both reach outside the box and would be cut off.
    painter.save();
    // A rectangle clip is far cheaper than the rounded shape and the 5-px corners barely differ.
    painter.setClipRect(look.box, Qt::IntersectClip);
    // Antialiasing is off for the media strip only; the diamonds, grips and badge that follow have
    // slanted or rounded edges and need it back.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintMediaStrip(painter, look);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintLabel(painter, look);
    paintKeyframeTicks(painter, look);
    if (look.trimHandles) paintTrimHandles(painter, look);
    if (look.fadeHandles && tileShowsFadeHandles(look.box.width())) {
        paintFadeEdge(painter, look, true);
        paintFadeEdge(painter, look, false);
    }
    if (look.clip->transition.kind != "none") paintTransitionBadge(painter, look.box);
    painter.restore();
    paintBorder(painter, look.box, look.selected ? 2 : 1, look.selected ? kAccentColour : kClipBorderColour);
    if (look.presetHover) {
        // drawRoundedRect also fills with the current brush. The restore above has put the
        // caller's brush back; a brush left over from a helper would cover the tile here.
        painter.setPen(QPen(kPresetOutlineColour, 2));
        painter.drawRoundedRect(look.box.adjusted(-1, -1, 1, 1), 5, 5);
    }
    if (look.razorX) paintRazorLine(painter, look);
    painter.restore();
}

void paintDragPlaceholder(QPainter& painter, const QRectF& box, ClipKind kind) {
    QColor fill = clipKindColour(kind);
    fill.setAlphaF(0.25);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(QPen(whiteAt(120), 1));
    painter.drawRoundedRect(box, 5, 5);
    painter.restore();
}

void paintDropPreviewBox(QPainter& painter, const QRectF& box, const QString& label) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(accentColour(60));
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRoundedRect(box, 5, 5);
    painter.setFont(textFont(11));
    const QRectF text = box.adjusted(8, 3, -4, -2);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QFontMetricsF(painter.font()).elidedText(label, Qt::ElideRight, text.width() * 2));
    painter.restore();
}

}  // namespace kavro
