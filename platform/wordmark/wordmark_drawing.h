#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QSizeF>
#include <QString>

// The vector wordmark text read into fill groups: a "KAVROPATH" header (magic word, version 1,
// design width and height), then F/M/L/C/Z commands. Coordinates are design units in the box
// (0, 0)–(width, height), y grows downward.
struct WordmarkFillGroup {
    QColor color;
    QPainterPath path;  // all sub-paths of the group, non-zero winding
};

class WordmarkDrawing {
public:
    // Reads the text once. A short text, a wrong header or a design size that is not a positive
    // finite number gives an empty drawing. Reading stops at a number that does not read or at the
    // end of the text (the group in progress is kept), or at a token that is no command (the group
    // in progress is dropped).
    static WordmarkDrawing read(const QString& text);

    bool isEmpty() const { return groups_.isEmpty(); }
    QSizeF designSize() const { return designSize_; }
    const QList<WordmarkFillGroup>& groups() const { return groups_; }

private:
    QSizeF designSize_;
    QList<WordmarkFillGroup> groups_;
};
