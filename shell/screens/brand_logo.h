#pragma once

#include <QWidget>

namespace kavro {

// The brand logo: the icon, a gap of 8, then the wordmark in a 42-high box, laid out in a
// 258 × 100 design box and scaled as a whole to the given height.
class BrandLogo : public QWidget {
    Q_OBJECT
public:
    explicit BrandLogo(int height, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavro
