#pragma once

#include <QRectF>
#include <QSizeF>

namespace kavro {

inline constexpr double kWideLayoutMinWidth = 1050;
inline constexpr double kSplitterThickness = 8;
inline constexpr double kNarrowButtonRowHeight = 36;

// The sizes the user gave the panels by dragging the splitters; kept while the editor screen
// lives, never saved. The layout clamps what it shows without changing them.
struct EditorLayoutSizes {
    double leftWidth = 270;     // inspector, 210 … 420
    double rightWidth = 300;    // media bin, 220 … 440
    double bottomHeight = 340;  // timeline, 150 … 600

    bool operator==(const EditorLayoutSizes&) const = default;
};

// Where each part of the workspace goes for one window size. In the narrow layout the inspector,
// the media bin and the splitters have no place (empty rectangles) and the button row has one.
struct EditorLayout {
    bool wide = true;
    QRectF inspector;
    QRectF leftSplitter;
    QRectF monitor;
    QRectF rightSplitter;
    QRectF mediaBin;
    QRectF rowSplitter;
    QRectF timeline;
    QRectF buttonRow;  // "Paramètres" and "Projet", narrow layout only
};

// Wide from 1050 logical pixels of width on: inspector, monitor and media bin side by side above
// the timeline, with splitters between them; narrower: monitor (4/9), button row, timeline (5/9).
EditorLayout computeEditorLayout(QSizeF available, const EditorLayoutSizes& sizes);

// One drag step of a splitter, clamped to the splitter's range. Dragging the left splitter right
// widens the inspector, the right one left widens the media bin, the row splitter up heightens
// the timeline.
EditorLayoutSizes dragLeftSplitter(EditorLayoutSizes sizes, double dx);
EditorLayoutSizes dragRightSplitter(EditorLayoutSizes sizes, double dx);
EditorLayoutSizes dragRowSplitter(EditorLayoutSizes sizes, double dy);

}  // namespace kavro
