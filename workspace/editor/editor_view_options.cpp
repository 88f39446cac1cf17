/*
 * Each setter passes its value through one helper that compares, stores and says whether to emit,
 * so a disposed object still takes new values but stays silent.
 */
#include "workspace/editor/editor_view_options.h"

namespace kavro {
namespace {

// Stores the value; true when listeners should hear of it.
template <class T>
bool store(T& field, T value, bool disposed) {
    // Magnetism starts as true, so setMagnetism(true) on a new object ends here.
    if (field == value) return false;
    field = std::move(value);
    return !disposed;
}

}  // namespace

void EditorViewOptions::setSelectedGap(std::optional<TimelineGap> gap) {
    if (store(selectedGap_, std::move(gap), disposed_)) emit selectedGapChanged();
}

void EditorViewOptions::setDropPreview(std::optional<DropPreview> preview) {
    if (store(dropPreview_, std::move(preview), disposed_)) emit dropPreviewChanged();
}

void EditorViewOptions::setMagnetism(bool on) {
    if (store(magnetism_, on, disposed_)) emit magnetismChanged();
}

void EditorViewOptions::setKeyframesShown(bool shown) {
    if (store(keyframesShown_, shown, disposed_)) emit keyframesShownChanged();
}

}  // namespace kavro
