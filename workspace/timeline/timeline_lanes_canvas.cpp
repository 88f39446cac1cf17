#include "workspace/timeline/timeline_lanes_canvas.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "document/edit/clip_placement.h"
#include "document/edit/clip_split_delete.h"
#include "document/edit/clip_transitions.h"
#include "document/edit/clip_trims.h"
#include "document/edit/edit_support.h"
#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"
#include "workspace/timeline/clip_tile_geometry.h"
#include "workspace/timeline/clip_tile_painting.h"
#include "workspace/timeline/drop_rules.h"
#include "workspace/timeline/fade_handles.h"
#include "workspace/timeline/timeline_actions.h"
#include "workspace/timeline/timeline_drag_mime.h"
#include "workspace/timeline/timeline_geometry.h"
#include "workspace/timeline/trim_rules.h"

namespace kavro {

namespace {

const QColor kLaneBackground(16, 23, 34);
const QColor kLaneAccepting(33, 60, 80);
const QColor kLaneLine(43, 56, 74);
const QColor kZoneText(120, 136, 156);

QRectF toRect(const TileBox& box) { return {box.left, box.top, box.width, box.height}; }

constexpr double kPlayheadWidth = 2.0;

bool isLane(const TimelineRow& row) { return row.kind == TimelineRowKind::track; }

}  // namespace

TimelineLanesCanvas::TimelineLanesCanvas(TimelineEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), menus_(popupMenuPresenter(this)) {
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TimelineLanesCanvas::~TimelineLanesCanvas() { removeDropAreas(); }

void TimelineLanesCanvas::removeDropAreas() {
    for (const QString& key : registeredKeys_) editor_.dropAreas().removeArea(key, this);
    registeredKeys_.clear();
}

void TimelineLanesCanvas::registerDropAreas() {
    removeDropAreas();
    for (const TimelineRow& row : rows_.rows) {
        const bool zone =
            row.kind == TimelineRowKind::newVideoZone || row.kind == TimelineRowKind::newAudioZone;
        if (!zone && !isLane(row)) continue;
        const bool audio =
            zone ? row.kind == TimelineRowKind::newAudioZone : row.track->kind == TrackKind::audio;
        const QString key =
            zone ? QStringLiteral("new-") + (audio ? QStringLiteral("true") : QStringLiteral("false"))
                 : QString::fromStdString(row.track->id);
        const QRectF rect = rowRect(row);
        QPointer<TimelineLanesCanvas> canvas(this);
        TimelineDropArea area;
        area.localPositionOf = [canvas, rect](QPointF global) -> std::optional<QPointF> {
            if (!canvas || !canvas->isVisible()) return std::nullopt;
            const QPointF local = canvas->mapFromGlobal(global);
            // Only the part of the lanes that the scroll view shows takes drops.
            if (!canvas->visibleRegion().contains(local.toPoint())) return std::nullopt;
            return local - rect.topLeft();
        };
        area.size = [rect] { return rect.size(); };
        area.owner = this;
        area.pixelsPerSecond = pps_;
        if (!zone) area.trackId = row.track->id;
        area.audio = audio;
        area.newTrack = zone;
        editor_.dropAreas().registerArea(key, std::move(area));
        registeredKeys_.push_back(key);
    }
}

TimelineRows TimelineLanesCanvas::rowsForEditor() const {
    return layoutTimelineRows(editor_.document(),
                              [this](const std::string& key) { return editor_.trackHeightFor(key); });
}

bool TimelineLanesCanvas::rowsCurrent() const { return rowsForEditor().rows == rows_.rows; }

void TimelineLanesCanvas::relayout(double pps, double contentWidth) {
    pps_ = pps;
    rows_ = rowsForEditor();
    clipsByTrack_.clear();
    for (const TimelineClip& clip : editor_.document().clips()) clipsByTrack_[clip.trackId].push_back(clip);
    for (auto& [trackId, clips] : clipsByTrack_) {
        std::stable_sort(clips.begin(), clips.end(),
                         [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    }
    setFixedSize(static_cast<int>(std::ceil(contentWidth)), static_cast<int>(std::ceil(rows_.totalHeight)));
    registerDropAreas();
    playheadX_ = msToPx(editor_.playheadMs(), pps_);
    update();
    emit laidOut();
}

QRect TimelineLanesCanvas::playheadStrip(double x) const {
    return QRectF(x - 1, 0, kPlayheadWidth + 2, height()).toAlignedRect();
}

void TimelineLanesCanvas::followPlayhead() {
    const double x = msToPx(editor_.playheadMs(), pps_);
    if (x == playheadX_) return;
    update(playheadStrip(playheadX_));
    playheadX_ = x;
    update(playheadStrip(playheadX_));
}

QRectF TimelineLanesCanvas::rowRect(const TimelineRow& row) const {
    return {0, row.top, double(width()), row.height};
}

bool TimelineLanesCanvas::tileEditable(const TimelineRow& row) const {
    return editor_.isEditingAllowed() && row.kind == TimelineRowKind::track && !row.track->locked;
}

std::pair<std::int64_t, std::int64_t> TimelineLanesCanvas::fadeLengthsShown(const TimelineClip& clip) const {
    const auto edge = [&](bool atStart, std::int64_t fade) {
        const std::optional<TimelineClip> carrier = transitionClipAtEdge(editor_.document(), clip, atStart);
        return carrier && carrier->transition.kind != "none" ? carrier->transition.durationMs : fade;
    };
    return {edge(true, clip.fadeInMs), edge(false, clip.fadeOutMs)};
}

std::optional<QRectF> TimelineLanesCanvas::trackLaneRect(const std::string& trackId) const {
    for (const TimelineRow& row : rows_.rows) {
        if (isLane(row) && row.track->id == trackId) return rowRect(row);
    }
    return std::nullopt;
}

std::optional<QRectF> TimelineLanesCanvas::tileRect(const std::string& clipId) const {
    for (const TimelineRow& row : rows_.rows) {
        if (!isLane(row)) continue;
        const auto it = clipsByTrack_.find(row.track->id);
        if (it == clipsByTrack_.end()) continue;
        for (const TimelineClip& clip : it->second) {
            if (clip.id == clipId) return toRect(clipTileBox(clip, pps_, row.height)).translated(0, row.top);
        }
    }
    return std::nullopt;
}

// ---- painting

void TimelineLanesCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF visible = event->rect();
    for (const TimelineRow& row : rows_.rows) {
        if (row.bottom() < visible.top() || row.top > visible.bottom()) continue;
        paintRow(painter, row, visible);
    }
    painter.fillRect(QRectF(playheadX_, 0, kPlayheadWidth, height()), QColor(255, 82, 82));
}

void TimelineLanesCanvas::paintRow(QPainter& painter, const TimelineRow& row, const QRectF& visible) {
    switch (row.kind) {
        case TimelineRowKind::newVideoZone:
        case TimelineRowKind::newAudioZone:
            paintNewTrackZone(painter, row);
            break;
        case TimelineRowKind::track:
            paintTrackLane(painter, row, visible);
            break;
        case TimelineRowKind::linkedAudio:
            paintLinkedLane(painter, row, visible);
            break;
    }
}

void TimelineLanesCanvas::paintNewTrackZone(QPainter& painter, const TimelineRow& row) {
    const bool audio = row.kind == TimelineRowKind::newAudioZone;
    const bool highlighted = hoveredZoneAudio_ == audio;
    const QRectF strip = rowRect(row);
    painter.fillRect(strip, highlighted ? accentColour(40) : QColor(12, 17, 26));
    painter.setFont(textFont(10));
    painter.setPen(highlighted ? kAccentColour : kZoneText);
    const QString text = QStringLiteral("Glisser ici pour créer une piste ") +
                         (audio ? QStringLiteral("audio") : QStringLiteral("vidéo"));
    painter.drawText(strip.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void TimelineLanesCanvas::paintTrackLane(QPainter& painter, const TimelineRow& row, const QRectF& visible) {
    const TimelineTrack& track = *row.track;
    const bool accepting = hoveredTrackId_ == track.id && hoveredItem_ &&
                           canDropOnTrackLane(editor_.isEditingAllowed(), track, *hoveredItem_);
    const QRectF lane = rowRect(row);
    painter.fillRect(lane, accepting ? kLaneAccepting : kLaneBackground);
    painter.fillRect(QRectF(0, lane.bottom() - 1, lane.width(), 1), kLaneLine);
    if (const std::optional<TimelineGap> gap = editor_.selectedGap(); gap && gap->trackId == track.id) {
        const QRectF box(msToPx(gap->startMs, pps_), row.top + 5, msToPx(gap->endMs - gap->startMs, pps_),
                         row.height - 10);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(255, 209, 122, 45));
        painter.setPen(QPen(QColor(255, 209, 122), 1));
        painter.drawRoundedRect(box, 5, 5);
        painter.restore();
    }
    painter.save();
    painter.translate(0, row.top);
    const QRectF local = visible.translated(0, -row.top);
    if (const auto it = clipsByTrack_.find(track.id); it != clipsByTrack_.end()) {
        for (const TimelineClip& clip : it->second) {
            const QRectF box = toRect(clipTileBox(clip, pps_, row.height));
            if (box.right() < local.left() - 4 || box.left() > local.right() + 4) continue;
            paintTile(painter, row, clip, box, false);
        }
    }
    if (hoveredTrackId_ == track.id && hoveredItem_ && hoverDropMs_) {
        const QRectF box =
            toRect(timeSpanBox(*hoverDropMs_, hoveredItem_->lengthMs, pps_, 4, row.height - 8));
        paintDropPreviewBox(painter, box, QString::fromStdString(hoveredItem_->label));
    }
    painter.restore();
}

void TimelineLanesCanvas::paintLinkedLane(QPainter& painter, const TimelineRow& row, const QRectF& visible) {
    const QRectF lane = rowRect(row);
    painter.fillRect(lane, QColor(13, 26, 24));
    painter.fillRect(QRectF(0, lane.bottom() - 1, lane.width(), 1), kLaneLine);
    const std::optional<DropPreview> preview = editor_.dropPreview();
    painter.save();
    painter.translate(0, row.top);
    const QRectF local = visible.translated(0, -row.top);
    for (const TimelineClip& clip : linkedAudioClipsOnTrack(editor_.document(), row.track->id)) {
        const QRectF box = toRect(clipTileBox(clip, pps_, row.height));
        const bool named = preview && preview->clipId == clip.id;
        if (named) {
            const QRectF ghost =
                toRect(timeSpanBox(preview->ms, clipLength(clip), pps_, box.top(), box.height()));
            paintDropPreviewBox(painter, ghost, QString::fromStdString(clip.label));
        }
        if (box.right() < local.left() - 4 || box.left() > local.right() + 4) continue;
        paintTile(painter, row, clip, box, true);
    }
    painter.restore();
}

void TimelineLanesCanvas::paintTile(QPainter& painter, const TimelineRow& row, const TimelineClip& clip,
                                    const QRectF& box, bool linked) {
    const bool moving = gesture_ == Gesture::movingTile && pressed_ && pressed_->clip.id == clip.id;
    if (moving && !linked) {
        paintDragPlaceholder(painter, box, clip.kind);
        return;
    }
    TimelineClip shown = clip;
    if (linked) shown.kind = ClipKind::audio;
    ClipTileLook look;
    look.clip = &shown;
    look.box = box;
    look.pps = pps_;
    look.selected = editor_.selectedClipId() == clip.id;
    look.editable = !linked && tileEditable(row);
    look.trimHandles = look.editable;
    look.fadeHandles = !linked;
    std::tie(look.fadeInShownMs, look.fadeOutShownMs) = fadeLengthsShown(clip);
    const bool pressedHere = pressed_ && pressed_->clip.id == clip.id && !pressed_->linked && !linked;
    if (pressedHere && gesture_ == Gesture::trim) {
        look.box = toRect(trimmingTileBox(clipTileBox(clip, pps_, row.height), trimEdge_ == TrimEdge::start,
                                          dragDistance_));
    }
    if (pressedHere && gesture_ == Gesture::fade) {
        look.draggedFadeIn = fadeInDragged_;
        (fadeInDragged_ ? look.fadeInShownMs : look.fadeOutShownMs) =
            liveFadeLength(fadeStartLength_, dragDistance_, pps_, clipLength(clip));
    }
    const std::optional<DropPreview> preview = editor_.dropPreview();
    look.opacity = linked && preview && preview->clipId == clip.id ? 0.35 : 1.0;
    if (!linked && editor_.timelineTool() == TimelineTool::razor && razorHover_ &&
        razorHover_->first == clip.id) {
        look.razorX = razorHover_->second;
    }
    look.presetHover = !linked && presetHoverClipId_ == clip.id;
    look.peaks = clip.assetId.empty() ? nullptr : editor_.waveformPeaks(clip.assetId);
    if (const ProjectAsset* asset = findById(editor_.document().assets(), clip.assetId))
        look.mediaDurationMs = asset->durationMs;
    if (shown.kind != ClipKind::audio && !clip.assetId.empty()) {
        const int count = thumbnailCount(box.width());
        for (int i = 0; i < count; ++i)
            look.thumbnails.push_back(editor_.thumbnailAt(clip.assetId, thumbnailTimeMs(clip, i, count)));
    }
    paintClipTile(painter, look);
}

// ---- hit tests

std::optional<TimelineLanesCanvas::TileHit> TimelineLanesCanvas::tileAt(QPointF point) const {
    const TimelineRow* row = rowAt(rows_, point.y());
    if (!row) return std::nullopt;
    const double y = point.y() - row->top;
    if (row->kind == TimelineRowKind::track) {
        const auto it = clipsByTrack_.find(row->track->id);
        if (it == clipsByTrack_.end()) return std::nullopt;
        for (auto clip = it->second.rbegin(); clip != it->second.rend();
             ++clip) {  // the last drawn is on top
            const TileBox box = clipTileBox(*clip, pps_, row->height);
            if (box.contains(point.x(), y))
                return TileHit{*row, *clip, toRect(box).translated(0, row->top), false};
        }
    } else if (row->kind == TimelineRowKind::linkedAudio) {
        const std::vector<TimelineClip> clips = linkedAudioClipsOnTrack(editor_.document(), row->track->id);
        for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
            const TileBox box = clipTileBox(*clip, pps_, row->height);
            if (box.contains(point.x(), y))
                return TileHit{*row, *clip, toRect(box).translated(0, row->top), true};
        }
    }
    return std::nullopt;
}

QString TimelineLanesCanvas::hoverTextAt(QPointF point) const {
    const std::optional<TileHit> hit = tileAt(point);
    if (!hit || hit->linked) return {};
    const QPointF local = point - hit->box.topLeft();
    const auto [fadeIn, fadeOut] = fadeLengthsShown(hit->clip);
    const TilePart part = tilePartAt(local.x(), local.y(), hit->box.width(), pps_,
                                     TileHandles{true, tileEditable(hit->row), fadeIn, fadeOut});
    if (part == TilePart::fadeIn || part == TilePart::fadeOut) {
        const bool in = part == TilePart::fadeIn;
        return QString::fromStdString(fadeHandleLabel(in, in ? fadeIn : fadeOut)) +
               QStringLiteral(" — glisser pour régler, double-clic pour supprimer");
    }
    const bool onBadge = local.x() < 16 && local.y() >= hit->box.height() - 16;
    if (onBadge && hit->clip.transition.kind != "none")
        return QString::fromStdString(transitionBadgeText(hit->clip));
    return {};
}

bool TimelineLanesCanvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = hoverTextAt(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

// ---- mouse

void TimelineLanesCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    if (const std::optional<TileHit> hit = tileAt(point)) {
        pressTile(*hit, event);
        return;
    }
    if (const TimelineRow* row = rowAt(rows_, point.y()); row && isLane(*row))
        pressEmptyLane(TimelineRow(*row), event);
}

void TimelineLanesCanvas::pressEmptyLane(const TimelineRow& row, QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        selectTimelineGap(editor_, row.track->id, pxToMs(event->position().x(), pps_));
    } else if (event->button() == Qt::RightButton) {
        openGapMenu(row, event->position().x(), event->globalPosition().toPoint());
    }
}

void TimelineLanesCanvas::pressTile(const TileHit& hit, QMouseEvent* event) {
    const QPointF local = event->position() - hit.box.topLeft();
    if (event->button() == Qt::RightButton) {
        openClipMenu(hit.clip, hit.linked, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    pressed_ = hit;
    pressPoint_ = event->position();
    dragDistance_ = 0;
    grabOffsetMs_ = pxToMs(local.x(), pps_);
    gesture_ = Gesture::pressedTile;
    if (hit.linked) return;
    const bool editable = tileEditable(hit.row);
    const auto [fadeIn, fadeOut] = fadeLengthsShown(hit.clip);
    const TilePart part =
        tilePartAt(local.x(), local.y(), hit.box.width(), pps_, TileHandles{true, editable, fadeIn, fadeOut});
    if ((part == TilePart::fadeIn || part == TilePart::fadeOut) && editable) {
        editor_.selectClip(hit.clip.id);
        gesture_ = Gesture::fade;
        fadeInDragged_ = part == TilePart::fadeIn;
        fadeStartLength_ = fadeInDragged_ ? fadeIn : fadeOut;
    } else if (part == TilePart::trimStart || part == TilePart::trimEnd) {
        editor_.selectClip(hit.clip.id);
        gesture_ = Gesture::trim;
        trimEdge_ = part == TilePart::trimStart ? TrimEdge::start : TrimEdge::end;
    }
}

void TimelineLanesCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(point);
        return;
    }
    const double movement = point.x() - pressPoint_.x();
    switch (gesture_) {
        case Gesture::trim:
            dragDistance_ = movement;
            update();
            return;
        case Gesture::fade:
            dragDistance_ = fadeDragStep(fadeInDragged_, movement);
            update();
            return;
        case Gesture::slip:
            dragDistance_ = movement;
            return;
        case Gesture::movingTile:
            dragMoveAt(*movingItem_, point);
            return;
        case Gesture::none:
            return;
        case Gesture::pressedTile:
            break;
    }
    if ((point - pressPoint_).manhattanLength() < QApplication::startDragDistance() || pressed_->linked)
        return;
    const bool editable = tileEditable(pressed_->row);
    const TimelineTool tool = editor_.timelineTool();
    if (tool == TimelineTool::slip && editable) {
        editor_.selectClip(pressed_->clip.id);
        gesture_ = Gesture::slip;
        dragDistance_ = movement;
    } else if (tool == TimelineTool::select && editable) {
        gesture_ = Gesture::movingTile;
        movingItem_ = dragItemForClip(pressed_->clip, grabOffsetMs_);
        dragMoveAt(*movingItem_, point);
    }
}

void TimelineLanesCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    finishGesture(event);
    pressed_.reset();
    movingItem_.reset();
    gesture_ = Gesture::none;
    dragDistance_ = 0;
    update();
}

void TimelineLanesCanvas::finishGesture(QMouseEvent* event) {
    const TimelineClip clip = pressed_->clip;
    switch (gesture_) {
        case Gesture::pressedTile:
            editor_.selectClip(clip.id);
            if (!pressed_->linked && editor_.timelineTool() == TimelineTool::razor) {
                const bool allTracks = event->modifiers().testFlag(Qt::ShiftModifier);
                editor_.applyEditCommand(
                    [id = clip.id, offset = grabOffsetMs_, allTracks](const auto& current) {
                        return razorCut(current, id, offset, allTracks);
                    });
            }
            return;
        case Gesture::trim: {
            const std::int64_t delta = snapDragToFrames(dragDistance_, pps_);
            const TimelineTool tool = editor_.timelineTool();
            const bool atStart = trimEdge_ == TrimEdge::start;
            if (tool == TimelineTool::rolling) {
                editor_.applyEditCommand([id = clip.id, atStart, delta](const TimelineDocument& current) {
                    return rollEditAtEdge(current, id, atStart, delta);
                });
            } else if (tool == TimelineTool::ripple) {
                editor_.applyEditCommand([id = clip.id, atStart, delta](const TimelineDocument& current) {
                    return rippleTrim(current, id, delta, atStart);
                });
            } else {
                // By id and delta: the clip is trimmed as it stands when the drag ends.
                editor_.applyEditCommand(
                    [id = clip.id, edge = trimEdge_, delta](const TimelineDocument& current) {
                        return trimClipEdge(current, id, edge, delta);
                    });
            }
            return;
        }
        case Gesture::slip:
            editor_.applyEditCommand(
                [id = clip.id, delta = snapDragToFrames(dragDistance_, pps_)](
                    const TimelineDocument& current) { return slipClip(current, id, delta); });
            return;
        case Gesture::fade:
            editor_.setClipEdgeLength(
                clip.id, fadeInDragged_,
                liveFadeLength(fadeStartLength_, dragDistance_, pps_, clipLength(clip)));
            return;
        case Gesture::movingTile:
            dropAt(*movingItem_, event->position());
            return;
        case Gesture::none:
            return;
    }
}

void TimelineLanesCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<TileHit> hit = tileAt(event->position());
    if (!hit || hit->linked || !tileEditable(hit->row)) return;
    const QPointF local = event->position() - hit->box.topLeft();
    const auto [fadeIn, fadeOut] = fadeLengthsShown(hit->clip);
    const TilePart part =
        tilePartAt(local.x(), local.y(), hit->box.width(), pps_, TileHandles{true, true, fadeIn, fadeOut});
    if (part == TilePart::fadeIn || part == TilePart::fadeOut) {
        editor_.setClipEdgeLength(hit->clip.id, part == TilePart::fadeIn, 0);
        pressed_.reset();
        gesture_ = Gesture::none;
    }
}

void TimelineLanesCanvas::leaveEvent(QEvent*) {
    if (razorHover_) {
        razorHover_.reset();
        update();
    }
}

void TimelineLanesCanvas::updateCursor(QPointF point) {
    const std::optional<TileHit> hit = tileAt(point);
    std::optional<std::pair<std::string, double>> razor;
    if (hit && !hit->linked && editor_.timelineTool() == TimelineTool::razor)
        razor = {{hit->clip.id, point.x() - hit->box.left()}};
    if (razor != razorHover_) {
        razorHover_ = razor;
        update();
    }
    if (!hit || hit->linked) {
        setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    const bool editable = tileEditable(hit->row);
    const QPointF local = point - hit->box.topLeft();
    const auto [fadeIn, fadeOut] = fadeLengthsShown(hit->clip);
    const TilePart part = tilePartAt(local.x(), local.y(), hit->box.width(), pps_,
                                     TileHandles{true, editable, fadeIn, fadeOut});
    if (part != TilePart::body) {
        setCursor(Qt::SizeHorCursor);
    } else if (razor) {
        setCursor(Qt::CrossCursor);
    } else {
        setCursor(editable && editor_.timelineTool() == TimelineTool::select ? Qt::OpenHandCursor
                                                                             : Qt::PointingHandCursor);
    }
}

// ---- menus

void TimelineLanesCanvas::openClipMenu(const TimelineClip& clip, bool linked, QPoint globalPos) {
    editor_.selectClip(clip.id);
    setFocus(Qt::MouseFocusReason);
    const std::vector<TimelineMenuEntry> entries =
        clipMenuEntries(clip, editor_.isEditingAllowed(), linked, editor_.copiedEffects().has_value());
    const std::optional<std::string> chosen = menus_(entries, globalPos);
    if (!chosen) return;
    // The clip as it stands now: the menu waited while the document may have changed.
    if (const TimelineClip* current = findById(editor_.document().clips(), clip.id))
        runClipMenuChoice(editor_, TimelineClip(*current), *chosen, linked);
}

void TimelineLanesCanvas::openGapMenu(const TimelineRow& row, double x, QPoint globalPos) {
    const std::string trackId = row.track->id;
    if (!selectTimelineGap(editor_, trackId, pxToMs(x, pps_))) return;
    const TimelineGap gap = *editor_.selectedGap();
    const bool locked = trackById(editor_.document(), trackId).locked;
    const std::optional<std::string> chosen =
        menus_(gapMenuEntries(gap, editor_.isEditingAllowed(), locked), globalPos);
    if (chosen == "one") {
        // Only a gap that was really closed leaves the selection.
        if (editor_.applyEditCommand([gap](const auto& current) { return deleteTimelineGap(current, gap); }))
            editor_.setSelectedGap(std::nullopt);
    } else if (chosen == "all") {
        closeAllGapsInEditor(editor_);
    }
}

// ---- drops

void TimelineLanesCanvas::clearHover() {
    hoveredTrackId_.reset();
    hoverDropMs_.reset();
    hoveredItem_.reset();
    hoveredZoneAudio_.reset();
}

void TimelineLanesCanvas::dragMoveAt(const TimelineDragItem& item, QPointF point) {
    const TimelineRow* row = rowAt(rows_, point.y());
    std::optional<std::string> trackId;
    std::optional<std::int64_t> dropMs;
    std::optional<bool> zoneAudio;
    if (row && isLane(*row) && canDropOnTrackLane(editor_.isEditingAllowed(), *row->track, item)) {
        trackId = row->track->id;
        dropMs = laneDropTimeMs(
            LaneDropContext{editor_.document(), *trackId, pps_, editor_.magnetism(), editor_.playheadMs()},
            item, point.x());
    } else if (row &&
               (row->kind == TimelineRowKind::newVideoZone || row->kind == TimelineRowKind::newAudioZone)) {
        const bool audio = row->kind == TimelineRowKind::newAudioZone;
        if (canDropOnNewTrackZone(editor_.isEditingAllowed(), audio, item)) zoneAudio = audio;
    }
    const bool same = hoveredItem_ == item && hoveredTrackId_ == trackId && hoverDropMs_ == dropMs &&
                      hoveredZoneAudio_ == zoneAudio;
    if (same) return;
    hoveredItem_ = item;
    hoveredTrackId_ = trackId;
    hoverDropMs_ = dropMs;
    hoveredZoneAudio_ = zoneAudio;
    update();
    if (dropMs) {
        editor_.setDropPreview(DropPreview{item.clipId, *dropMs});
    } else if (editor_.dropPreview()) {
        editor_.setDropPreview(std::nullopt);
    }
}

void TimelineLanesCanvas::dragLeave() {
    clearHover();
    update();
    editor_.setDropPreview(std::nullopt);
}

void TimelineLanesCanvas::dropAt(const TimelineDragItem& item, QPointF point) {
    // A copy: clearing the preview lays the rows out again.
    const TimelineRow* found = rowAt(rows_, point.y());
    if (!found) {
        dragLeave();
        return;
    }
    const std::optional<TimelineRow> row = *found;
    clearHover();
    update();
    editor_.setDropPreview(std::nullopt);
    if (isLane(*row)) {
        if (!canDropOnTrackLane(editor_.isEditingAllowed(), *row->track, item)) return;
        const std::string trackId = row->track->id;
        const std::int64_t ms = laneDropTimeMs(
            LaneDropContext{editor_.document(), trackId, pps_, editor_.magnetism(), editor_.playheadMs()},
            item, point.x());
        if (item.clipId) {
            editor_.selectClip(*item.clipId);
            editor_.applyEditCommand([id = *item.clipId, trackId, ms](const TimelineDocument& current) {
                return moveClipTo(current, id, trackId, ms);
            });
        } else if (item.assetId) {
            editor_.applyEditCommand([id = *item.assetId, trackId, ms](const TimelineDocument& current) {
                return addAssetToTimeline(current, assetById(current, id), trackId, ms);
            });
        }
    } else if (row->kind == TimelineRowKind::newVideoZone || row->kind == TimelineRowKind::newAudioZone) {
        if (!canDropOnNewTrackZone(editor_.isEditingAllowed(), row->kind == TimelineRowKind::newAudioZone,
                                   item))
            return;
        editor_.applyEditCommand(
            [item, ms = newTrackDropTimeMs(item, point.x(), pps_)](const TimelineDocument& current) {
                return dropOnNewTrack(current, item.kind, item.clipId, item.assetId, ms);
            });
    }
}

void TimelineLanesCanvas::presetDragMoveAt(QPointF point) {
    std::optional<std::string> clipId;
    if (const std::optional<TileHit> hit = tileAt(point); hit && !hit->linked && tileEditable(hit->row)) {
        clipId = hit->clip.id;
    }
    if (clipId == presetHoverClipId_) return;
    presetHoverClipId_ = clipId;
    update();
}

void TimelineLanesCanvas::presetDropAt(const std::string& kind, QPointF point) {
    presetHoverClipId_.reset();
    update();
    const std::optional<TileHit> hit = tileAt(point);
    if (!hit || hit->linked || !tileEditable(hit->row)) return;
    editor_.dropTransition(hit->clip.id, point.x() - hit->box.left() < hit->box.width() / 2, kind);
}

void TimelineLanesCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kTimelineDragItemMime) ||
        event->mimeData()->hasFormat(kTransitionPresetMime)) {
        event->acceptProposedAction();
    }
}

void TimelineLanesCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (const std::optional<TimelineDragItem> item = dragItemFromMime(*event->mimeData())) {
        dragMoveAt(*item, event->position());
        event->setAccepted(hoverDropMs_.has_value() || hoveredZoneAudio_.has_value());
    } else if (event->mimeData()->hasFormat(kTransitionPresetMime)) {
        presetDragMoveAt(event->position());
        event->setAccepted(presetHoverClipId_.has_value());
    }
}

void TimelineLanesCanvas::dragLeaveEvent(QDragLeaveEvent*) {
    presetHoverClipId_.reset();
    dragLeave();
}

void TimelineLanesCanvas::dropEvent(QDropEvent* event) {
    if (const std::optional<TimelineDragItem> item = dragItemFromMime(*event->mimeData())) {
        dropAt(*item, event->position());
        event->acceptProposedAction();
    } else if (event->mimeData()->hasFormat(kTransitionPresetMime)) {
        presetDropAt(QString::fromUtf8(event->mimeData()->data(kTransitionPresetMime)).toStdString(),
                     event->position());
        event->acceptProposedAction();
    }
}

}  // namespace kavro
