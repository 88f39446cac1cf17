#include "shell/screens/wordmark_view.h"

#include <QFile>
#include <QPainter>

#include "platform/wordmark/wordmark_painter.h"

// Resources of a static library are registered by hand before their first use.
static void registerBrandingResources() { Q_INIT_RESOURCE(branding); }

namespace kavro {

void ensureBrandingResources() {
    static const bool registered = (registerBrandingResources(), true);
    (void)registered;
}

namespace {

int& loadCount() {
    static int count = 0;
    return count;
}

std::shared_ptr<const WordmarkPainter> loadWordmarkAsset() {
    ++loadCount();
    ensureBrandingResources();
    QFile file(kWordmarkAsset);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    return std::make_shared<const WordmarkPainter>(QString::fromLatin1(file.readAll()));
}

}  // namespace

std::shared_ptr<const WordmarkPainter> sharedWordmarkPainter() {
    static const std::shared_ptr<const WordmarkPainter> painter = loadWordmarkAsset();
    return painter;
}

int wordmarkAssetLoads() { return loadCount(); }

WordmarkView::WordmarkView(QWidget* parent) : QWidget(parent), painter_(sharedWordmarkPainter()) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void WordmarkView::paintEvent(QPaintEvent*) {
    if (!painter_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_->paint(painter, size());
}

}  // namespace kavro
