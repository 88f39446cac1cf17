/*
 * Draws one frame of the lanes by handing each row in view to the painting routine for its kind.
 * Lane backgrounds, zones and the selected gap use canvas coordinates, while tiles and drop boxes
 * are drawn with the painter moved to the row's top. Later drawing covers earlier: in a track lane
 * the order is background, divider, gap, tiles, drop box, and the playhead comes after all rows.
 * The scene is held by reference and refers to its own parts, so all of them must outlive the
 * paint.
 */
#include "workspace/timeline/timeline_lanes_painter.h"

#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"
#include "workspace/timeline/clip_tile_painting.h"
#include "workspace/timeline/drop_rules.h"
#include "workspace/timeline/timeline_geometry.h"

namespace kavro {
namespace {

constexpr double kPlayheadWidth = 2.0;

QRectF toRect(const TileBox& box) { return {box.left, box.top, box.width, box.height}; }

// Tests the horizontal axis only, since rows out of view are skipped before their tiles are looked
// at. The 4 px margin keeps near misses: with `visible` starting at 100, a tile ending at 97 is
// painted and one ending at 95 is not.
bool outside(const QRectF& box, const QRectF& visible) {
    return box.right() < visible.left() - 4 || box.left() > visible.right() + 4;
}

}  // namespace

QRectF TimelineLanesPainter::rowRect(const TimelineRow& row) const {
    return toRect(scene_.layout.rowBox(row));
}

void TimelineLanesPainter::paint(const QRectF& visible) {
    for (const TimelineRow& row : scene_.layout.rows().rows) {
        if (row.bottom() < visible.top() || row.top > visible.bottom()) continue;
        switch (row.kind) {
            case TimelineRowKind::newVideoZone:
            case TimelineRowKind::newAudioZone:
                paintNewTrackZone(row);
                break;
            case TimelineRowKind::track:
                paintTrackLane(row, visible);
                break;
            case TimelineRowKind::linkedAudio:
                paintLinkedLane(row, visible);
                break;
        }
    }
    // Drawn last so that no tile covers it. It spans the full height in canvas coordinates, which
    // works because each lane restores the painter after its translation.
    painter_.fillRect(QRectF(scene_.playheadX, 0, kPlayheadWidth, scene_.height), kPlayheadColour);
}

void TimelineLanesPainter::paintNewTrackZone(const TimelineRow& row) {
    const bool audio = row.kind == TimelineRowKind::newAudioZone;
    // One comparison serves both zones: a zone lights up only when the hovered zone's kind matches
    // its own.
    const bool highlighted = scene_.dropHover.zoneAudio() == audio;
    const QRectF strip = rowRect(row);
    painter_.fillRect(strip, highlighted ? accentColour(40) : kNewTrackZoneColour);
    painter_.setFont(textFont(10));
    painter_.setPen(highlighted ? kAccentColour : kNewTrackZoneTextColour);
    const QString text = QStringLiteral("Glisser ici pour créer une piste ") +
                         (audio ? QStringLiteral("audio") : QStringLiteral("vidéo"));
    painter_.drawText(strip.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void TimelineLanesPainter::paintSelectedGap(const TimelineRow& row) {
    const std::optional<TimelineGap> gap = scene_.editor.selectedGap();
    if (!gap || gap->trackId != row.track->id) return;
    const double pps = scene_.layout.pps();
    // Runs before the lane's translation, hence `row.top` in the box. A 60 px row gives a 50 px
    // box with 5 px free above and below.
    const QRectF box(msToPx(gap->startMs, pps), row.top + 5, msToPx(gap->endMs - gap->startMs, pps),
                     row.height - 10);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setBrush(withAlpha(kGoldColour, 45));
    painter_.setPen(QPen(kGoldColour, 1));
    painter_.drawRoundedRect(box, 5, 5);
    painter_.restore();
}

void TimelineLanesPainter::paintTrackLane(const TimelineRow& row, const QRectF& visible) {
    const TimelineTrack& track = *row.track;
    const LaneDropHover& hover = scene_.dropHover;
    // Needs an item as well as a matching track, so `hover.item()` can be dereferenced wherever
    // `hovered` is true.
    const bool hovered = hover.trackId() == track.id && hover.item();
    const bool accepting =
        hovered && canDropOnTrackLane(scene_.editor.isEditingAllowed(), track, *hover.item());
    const QRectF lane = rowRect(row);
    painter_.fillRect(lane, accepting ? kLaneAcceptingColour : kLaneColour);
    painter_.fillRect(QRectF(0, lane.bottom() - 1, lane.width(), 1), kLaneDividerColour);
    paintSelectedGap(row);
    painter_.save();
    painter_.translate(0, row.top);
    // The visible area moves by the same amount as the painter, so both stay in row coordinates:
    // with the row at 120 and the view starting at 100, the local top is -20.
    const QRectF local = visible.translated(0, -row.top);
    const double pps = scene_.layout.pps();
    for (const TimelineClip& clip : scene_.layout.clipsOf(row)) {
        const QRectF box = toRect(clipTileBox(clip, pps, row.height));
        if (!outside(box, local)) paintTile(row, clip, box, false);
    }
    if (hovered && hover.dropMs()) {
        const QRectF box =
            toRect(timeSpanBox(*hover.dropMs(), hover.item()->lengthMs, pps, 4, row.height - 8));
        paintDropPreviewBox(painter_, box, QString::fromStdString(hover.item()->label));
    }
    painter_.restore();
}

void TimelineLanesPainter::paintLinkedLane(const TimelineRow& row, const QRectF& visible) {
    const QRectF lane = rowRect(row);
    painter_.fillRect(lane, kLinkedLaneColour);
    painter_.fillRect(QRectF(0, lane.bottom() - 1, lane.width(), 1), kLaneDividerColour);
    const std::optional<DropPreview> preview = scene_.editor.dropPreview();
    const double pps = scene_.layout.pps();
    painter_.save();
    painter_.translate(0, row.top);
    const QRectF local = visible.translated(0, -row.top);
    for (const TimelineClip& clip : scene_.layout.clipsOf(row)) {
        const QRectF box = toRect(clipTileBox(clip, pps, row.height));
        // The ghost is drawn before the visibility test on purpose: its new place may be in view
        // while the tile's old place is scrolled out. It keeps the tile's top and height and takes
        // only its start from the preview.
        if (preview && preview->clipId == clip.id) {
            const QRectF ghost =
                toRect(timeSpanBox(preview->ms, clipLength(clip), pps, box.top(), box.height()));
            paintDropPreviewBox(painter_, ghost, QString::fromStdString(clip.label));
        }
        if (!outside(box, local)) paintTile(row, clip, box, true);
    }
    painter_.restore();
}

void TimelineLanesPainter::paintTile(const TimelineRow& row, const TimelineClip& clip, const QRectF& box,
                                     bool linked) {
    const TileGesture* gesture = scene_.gesture;
    const bool pressedHere = !linked && gesture && gesture->pressed().clip.id == clip.id;
    // A tile that leaves a placeholder gets nothing else painted here, so no look is built for it.
    if (pressedHere && gesture->leavesPlaceholder()) return paintDragPlaceholder(painter_, box, clip.kind);
    // A copy, because a linked tile shows its clip as audio without touching the document.
    // `look.clip` points at this local, so it has to live until `paintClipTile` returns.
    TimelineClip shown = clip;
    if (linked) shown.kind = ClipKind::audio;
    ClipTileLook look = tileLook(row, clip, box, linked);
    look.clip = &shown;
    // Comes after the look is filled in, so the gesture has the last word on the tile's shape. A
    // press that began on the linked tile leaves the track's own tile as it is.
    if (pressedHere && !gesture->pressed().linked) gesture->shapeTile(look);
    paintClipTile(painter_, look);
}

ClipTileLook TimelineLanesPainter::tileLook(const TimelineRow& row, const TimelineClip& clip,
                                            const QRectF& box, bool linked) const {
    const TimelineEditor& editor = scene_.editor;
    ClipTileLook look;
    look.box = box;
    look.pps = scene_.layout.pps();
    look.selected = editor.selectedClipId() == clip.id;
    look.editable = !linked && tileEditable(editor.isEditingAllowed(), row);
    look.trimHandles = look.editable;
    // Unlike the trim handles, the fade handles do not depend on the tile being editable, only on
    // it not being linked.
    look.fadeHandles = !linked;
    std::tie(look.fadeInShownMs, look.fadeOutShownMs) = scene_.layout.fadeLengthsShown(clip.id);
    const std::optional<DropPreview> preview = editor.dropPreview();
    // Fades only the linked tile whose ghost is being shown, so that the ghost stands out from the
    // old place.
    look.opacity = linked && preview && preview->clipId == clip.id ? 0.35 : 1.0;
    if (!linked && editor.timelineTool() == TimelineTool::razor && scene_.razorHover &&
        scene_.razorHover->first == clip.id) {
        look.razorX = scene_.razorHover->second;
    }
    look.presetHover = !linked && scene_.dropHover.presetClipId() == clip.id;
    look.peaks = clip.assetId.empty() ? nullptr : editor.waveformPeaks(clip.assetId);
    if (const ProjectAsset* asset = findById(editor.document().assets(), clip.assetId))
        look.mediaDurationMs = asset->durationMs;
    if (!linked && clip.kind != ClipKind::audio && !clip.assetId.empty()) {
        // The count follows the tile's whole width, not the part in view, and each thumbnail is
        // asked for again on every paint of the tile.
        const int count = thumbnailCount(box.width());
        for (int i = 0; i < count; ++i)
            look.thumbnails.push_back(editor.thumbnailAt(clip.assetId, thumbnailTimeMs(clip, i, count)));
    }
    return look;
}

}  // namespace kavro
