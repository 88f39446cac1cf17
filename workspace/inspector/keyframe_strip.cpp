/*
 * Draws a channel's keyframes as diamonds along a bar and lets the mouse move them or seek. A
 * press on a diamond sets origin_ and target_, moves change target_ only, and the release hands
 * both to moveKeyframeMarker, so a drag makes no edit until it ends. With origin_ empty, the same
 * gestures seek the preview instead. Painting and hit testing both place diamonds through
 * diamondLeft, which keeps what is seen and what can be grabbed aligned.
 */
#include "workspace/inspector/keyframe_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "document/edit/clip_keyframes.h"
#include "platform/theme/theme_colours.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/keyframe_strip_actions.h"

namespace kavro {
namespace {

QPainterPath diamondPath(QRectF box) {
    QPainterPath path;
    path.moveTo(box.center().x(), box.top());
    path.lineTo(box.right(), box.center().y());
    path.lineTo(box.center().x(), box.bottom());
    path.lineTo(box.left(), box.center().y());
    path.closeSubpath();
    return path;
}

}  // namespace

KeyframeStrip::KeyframeStrip(EditorController& editor, const TimelineClip& clip, std::string channel,
                             bool editable, QWidget* parent)
    : QWidget(parent), editor_(editor), clip_(clip), channel_(std::move(channel)), editable_(editable) {
    setObjectName(QString::fromStdString("keyframeStrip-" + channel_));
    setFixedHeight(kBarHeight + 4);
    // Needed to receive moves with no button down, which set the cursor over a diamond.
    setMouseTracking(true);
}

void KeyframeStrip::refresh(const TimelineClip& clip, bool editable) {
    clip_ = clip;
    editable_ = editable;
    update();
}

// Never below 1, so a strip narrower than its two margins still has a positive width.
double KeyframeStrip::innerWidth() const { return std::max(1, width() - 2 * kSideMargin); }

// Shifted by half a diamond so that its centre, not its left edge, marks the time.
double KeyframeStrip::diamondLeft(std::int64_t sourceMs) const {
    return kSideMargin + stripXOf(clip_, sourceMs, innerWidth()) - kDiamondSize / 2.0;
}

// Returns the keyframe's stored time as its identity; where diamonds overlap, the first in the
// list wins.
std::optional<std::int64_t> KeyframeStrip::diamondAt(double x) const {
    const ImmutableVector<Keyframe>* keyframes = clip_.animation.find(channel_);
    if (!keyframes) return std::nullopt;
    for (const Keyframe& keyframe : *keyframes) {
        // Keyframes outside the clip's trimmed range are not drawn either, so they cannot be
        // grabbed; both ends of the range count as inside.
        if (keyframe.ms < clip_.startMs || keyframe.ms > clip_.endMs) continue;
        const double left = diamondLeft(keyframe.ms);
        if (x >= left && x <= left + kDiamondSize) return keyframe.ms;
    }
    return std::nullopt;
}

void KeyframeStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = innerWidth();
    painter.fillRect(QRectF(kSideMargin, 6, w, kBarHeight - 12), kSliderTrackColour);
    // The playhead in source time: for a clip at 10000 ms starting 2000 ms into its source,
    // position 10500 gives 2500. Outside the clip no marker is drawn.
    const std::int64_t p = clip_.startMs + editor_.preview().position() - clip_.atMs;
    if (p >= clip_.startMs && p <= clip_.endMs)
        painter.fillRect(QRectF(kSideMargin + stripXOf(clip_, p, w) - 1, 0, 2, kBarHeight), Qt::white);
    const ImmutableVector<Keyframe>* keyframes = clip_.animation.find(channel_);
    if (!keyframes) return;
    painter.setPen(Qt::NoPen);
    for (const Keyframe& keyframe : *keyframes) {
        if (keyframe.ms < clip_.startMs || keyframe.ms > clip_.endMs) continue;
        // The dragged diamond is drawn at its target while the keyframe itself keeps its stored
        // time.
        const std::int64_t shownAt = origin_ == keyframe.ms && target_ ? *target_ : keyframe.ms;
        painter.setBrush(keyframe.ms == p ? kCurrentKeyframeColour : kKeyframeColour);
        painter.drawPath(diamondPath(QRectF(diamondLeft(shownAt), 1, kDiamondSize, kDiamondSize)));
    }
}

void KeyframeStrip::mousePressEvent(QMouseEvent* event) {
    // When the strip is not editable no diamond is picked up, so a drag that starts on one seeks
    // like a drag on the bar.
    const std::optional<std::int64_t> diamond = editable_ ? diamondAt(event->position().x()) : std::nullopt;
    // Both start equal, so a press and release without a move leaves the target at the keyframe's
    // own time.
    origin_ = target_ = diamond;
    update();
}

void KeyframeStrip::mouseMoveEvent(QMouseEvent* event) {
    const double x = event->position().x();
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(editable_ && diamondAt(x) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    if (origin_) {
        target_ = stripSourceMsAt(clip_, barX(x), innerWidth());
        update();
    } else {
        seekStripAt(editor_, clip_, barX(x), innerWidth());
    }
}

void KeyframeStrip::mouseReleaseEvent(QMouseEvent* event) {
    // The drag state is taken and cleared before the move is applied, so a repaint that follows no
    // longer shows a dragged diamond.
    const std::optional<std::int64_t> origin = std::exchange(origin_, std::nullopt);
    const std::optional<std::int64_t> target = std::exchange(target_, std::nullopt);
    update();
    if (origin) {
        moveKeyframeMarker(editor_, clip_, channel_, origin, target);
    } else {
        // A plain click on the bar ends up here, so it seeks even without a move.
        seekStripAt(editor_, clip_, barX(event->position().x()), innerWidth());
    }
}

}  // namespace kavro
