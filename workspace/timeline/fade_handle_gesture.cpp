/*
 * Runs the drag of a fade handle: dragTo records the distance, shapeTile shows the resulting
 * length in the tile, and release commits it as one edit. Both take the length from liveLength, so
 * the committed fade is the one last shown.
 */
#include "workspace/timeline/fade_handle_gesture.h"

#include "document/edit/clip_transitions.h"
#include "workspace/timeline/fade_handles.h"

namespace kavro {

// The pressed parameter has been moved into the base by the time startLengthMs_ is set, so the
// length must come from this->pressed().
FadeHandleGesture::FadeHandleGesture(TileGestureContext context, LaneTileHit pressed, QPointF pressPoint,
                                     bool fadeIn)
    : TileGesture(std::move(context), std::move(pressed), pressPoint),
      fadeIn_(fadeIn),
      startLengthMs_(fadeIn ? this->pressed().fadeInShownMs : this->pressed().fadeOutShownMs) {}

std::int64_t FadeHandleGesture::liveLength() const {
    return liveFadeLength(startLengthMs_, distancePx_, pps(), clipLength(pressed().clip));
}

std::unique_ptr<TileGesture> FadeHandleGesture::dragTo(QPointF point) {
    distancePx_ = fadeDragStep(fadeIn_, point.x() - pressPoint().x());
    context().repaint();
    return nullptr;
}

void FadeHandleGesture::release(QPointF, Qt::KeyboardModifiers) {
    // The release point is ignored; the distance of the last dragTo counts.
    editor().applyEditCommand(fadeHandleEdit(editor(), pressed().clip.id, fadeIn_, liveLength()));
}

void FadeHandleGesture::shapeTile(ClipTileLook& look) const {
    look.draggedFadeIn = fadeIn_;
    (fadeIn_ ? look.fadeInShownMs : look.fadeOutShownMs) = liveLength();
}

EditCommand fadeHandleEdit(const TimelineEditor& editor, std::string clipId, bool atStart,
                           std::int64_t lengthMs) {
    // The default kind is copied now, so the command holds no reference to the editor.
    return [clipId = std::move(clipId), atStart, lengthMs,
            kind = editor.defaultTransition().kind.toStdString()](const TimelineDocument& current) {
        return setClipEdgeLength(current, clipId, atStart, lengthMs, kind, false);
    };
}

}  // namespace kavro
