/*
 * Paints the icon and the wordmark in the units of one fixed design box, which paintEvent scales
 * to the size the constructor gave the widget.
 */
#include "shell/screens/brand_logo.h"

#include <QImage>
#include <QPainter>

#include "platform/wordmark/wordmark_painter.h"
#include "shell/screens/wordmark_view.h"

namespace kavro {
namespace {

constexpr double kDesignWidth = 258;
constexpr double kDesignHeight = 100;
constexpr double kGap = 8;
constexpr double kWordmarkHeight = 42;

const QImage& brandIcon() {
    // The resources must be registered before the static image is first loaded: it loads once, and
    // a null image would stay null.
    ensureBrandingResources();
    static const QImage icon(kIconAsset);
    return icon;
}

}  // namespace

BrandLogo::BrandLogo(int height, QWidget* parent) : QWidget(parent) {
    setAccessibleName("Kavro — logo officiel");
    // Keeps the proportions of the design box: a height of 50 gives 258 * 50 / 100 = 129. Integer
    // division rounds the width down.
    setFixedSize(sizeHint().width() * height / 100, height);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize BrandLogo::sizeHint() const {
    return QSize(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
}

void BrandLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Taking the smaller ratio keeps the whole box visible when the width was rounded down.
    const double scale = std::min(width() / kDesignWidth, height() / kDesignHeight);
    painter.scale(scale, scale);
    const QRectF iconBox(0, 0, kDesignHeight, kDesignHeight);
    if (!brandIcon().isNull()) painter.drawImage(iconBox, brandIcon());
    const auto wordmark = sharedWordmarkPainter();
    if (!wordmark) return;
    const double left = iconBox.right() + kGap;
    // The wordmark starts at 100 + 8 = 108, is centred 29 down, and keeps 258 - 108 = 150 units of
    // width.
    painter.translate(left, (kDesignHeight - kWordmarkHeight) / 2);
    wordmark->paint(painter, QSizeF(kDesignWidth - left, kWordmarkHeight));
}

}  // namespace kavro
