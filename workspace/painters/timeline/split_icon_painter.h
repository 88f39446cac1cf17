#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QSizeF>

namespace kavro {

// The split icon: a vertical bar between two rounded blocks, all in one colour.
class SplitIconPainter {
public:
    explicit SplitIconPainter(QColor colour) : colour_(colour) {}

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SplitIconPainter& old) const { return old.colour_ != colour_; }

private:
    QColor colour_;
};

// The split icon in the 18-px icon box of menus and toolbar buttons.
QIcon splitMenuIcon(const QColor& colour);

}  // namespace kavro
