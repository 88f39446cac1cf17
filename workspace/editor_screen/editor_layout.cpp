/*
 * Computes the rectangles of the editor's panels from the window size and the sizes the user
 * chose, and turns splitter drags into new sizes. These are pure functions: a drag returns changed
 * sizes, and the caller passes them back in to get the next layout.
 */
#include "workspace/editor_screen/editor_layout.h"

#include <algorithm>

namespace kavro {
namespace {

// Like std::clamp, but a maximum below the minimum gives the minimum instead of undefined results.
double clampToRange(double value, double minimum, double maximum) {
    return std::max(minimum, std::min(value, maximum));
}

EditorLayout wideLayout(double width, double height, const EditorLayoutSizes& sizes) {
    EditorLayout layout;
    layout.wide = true;
    // At a height of 400 the timeline may take 260 at most, so a chosen 340 shows as 260 and
    // leaves 132 above the splitter. In very low windows the 150 minimum wins over the 65 % share.
    const double timelineHeight = clampToRange(sizes.bottomHeight, 150, std::max(150.0, 0.65 * height));
    const double topHeight = std::max(0.0, height - timelineHeight - kSplitterThickness);
    const double leftWidth = clampToRange(sizes.leftWidth, 210, 0.3 * width);
    const double rightWidth = clampToRange(sizes.rightWidth, 220, 0.3 * width);
    // The monitor gets what the sides leave. At a width of 1050, a chosen left width of 420 shows
    // as 315; with 300 on the right and two splitters, 419 remain.
    const double monitorWidth = std::max(0.0, width - leftWidth - rightWidth - 2 * kSplitterThickness);

    layout.inspector = QRectF(0, 0, leftWidth, topHeight);
    layout.leftSplitter = QRectF(leftWidth, 0, kSplitterThickness, topHeight);
    layout.monitor = QRectF(layout.leftSplitter.right(), 0, monitorWidth, topHeight);
    layout.rightSplitter = QRectF(layout.monitor.right(), 0, kSplitterThickness, topHeight);
    layout.mediaBin = QRectF(layout.rightSplitter.right(), 0, rightWidth, topHeight);
    layout.rowSplitter = QRectF(0, topHeight, width, kSplitterThickness);
    layout.timeline = QRectF(0, layout.rowSplitter.bottom(), width, timelineHeight);
    return layout;
}

EditorLayout narrowLayout(double width, double height) {
    EditorLayout layout;
    layout.wide = false;
    const double panels = std::max(0.0, height - kNarrowButtonRowHeight);
    // The button row is taken off first: a height of 486 leaves 450, split into 200 for the
    // monitor and 250 for the timeline.
    const double monitorHeight = panels * 4 / 9;
    layout.monitor = QRectF(0, 0, width, monitorHeight);
    layout.buttonRow = QRectF(0, monitorHeight, width, kNarrowButtonRowHeight);
    layout.timeline = QRectF(0, layout.buttonRow.bottom(), width, panels - monitorHeight);
    return layout;
}

}  // namespace

EditorLayout computeEditorLayout(QSizeF available, const EditorLayoutSizes& sizes) {
    const double width = std::max(0.0, available.width());
    const double height = std::max(0.0, available.height());
    if (width >= kWideLayoutMinWidth) return wideLayout(width, height, sizes);
    return narrowLayout(width, height);
}

EditorLayoutSizes dragLeftSplitter(EditorLayoutSizes sizes, double dx) {
    sizes.leftWidth = std::clamp(sizes.leftWidth + dx, 210.0, 420.0);
    return sizes;
}

EditorLayoutSizes dragRightSplitter(EditorLayoutSizes sizes, double dx) {
    // Subtracted because the media bin lies to the right of its splitter: a dx of -20 turns 300
    // into 320. The row splitter works the same way with the timeline below it.
    sizes.rightWidth = std::clamp(sizes.rightWidth - dx, 220.0, 440.0);
    return sizes;
}

EditorLayoutSizes dragRowSplitter(EditorLayoutSizes sizes, double dy) {
    sizes.bottomHeight = std::clamp(sizes.bottomHeight - dy, 150.0, 600.0);
    return sizes;
}

}  // namespace kavro
