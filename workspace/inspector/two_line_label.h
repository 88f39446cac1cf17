#pragma once

#include <QLabel>

namespace kavro {

// A label of at most two lines: the text wraps at words onto a second line, which ends in an
// ellipsis when the rest does not fit. Laid out again when the width changes.
class TwoLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit TwoLineLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QString fullText_;
};

// `text` in at most two lines of `width` pixels, the second cut with an ellipsis.
QString twoLineElided(const QString& text, const QFont& font, int width);

}  // namespace kavro
