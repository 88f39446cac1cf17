/*
 * Fits a text into two lines by letting the text layout break the first and eliding what remains.
 * The label keeps the full text apart from the shown one, so a wider label can bring back words
 * that were cut.
 */
#include "workspace/inspector/two_line_label.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

namespace kavro {

QString twoLineElided(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return text;
    }
    // The width decides where the line breaks, so textLength() is read after this.
    first.setLineWidth(width);
    layout.endLayout();
    const QString head = text.left(first.textLength()).trimmed();
    const QString rest = text.mid(first.textLength()).trimmed();
    if (rest.isEmpty()) return head;
    return head + '\n' + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

TwoLineLabel::TwoLineLabel(QWidget* parent) : QLabel(parent) {}

void TwoLineLabel::setFullText(const QString& text) {
    fullText_ = text;
    setToolTip(QString());
    layOut();
}

void TwoLineLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    layOut();
}

void TwoLineLabel::layOut() {
    const QString shown = twoLineElided(fullText_, font(), std::max(1, contentsRect().width()));
    // Setting the text can trigger another layout and resize; skipping an equal text stops that
    // loop.
    if (shown != text()) setText(shown);
}

}  // namespace kavro
