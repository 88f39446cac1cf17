/*
 * Shows one media item of the bin as a list row or as a card, and turns mouse input into a drag, a
 * placement or a menu request. The constructor chooses the layout from the view and puts in a
 * waveform or a picture as preview. The tile changes nothing itself: double-clicks and menu
 * requests go out through its callbacks, and a drag carries the item as mime data. Dragging and
 * placing need editing to be allowed, while the menu opens regardless.
 */
#include "workspace/mediabin/media_bin_tile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/theme/theme_colours.h"
#include "workspace/mediabin/media_drag_item.h"
#include "workspace/mediabin/media_thumbnail_view.h"
#include "workspace/mediabin/waveform_view.h"

namespace kavro {
namespace {

// The label on one line, cut with an ellipsis to the width it gets.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QString text, int pixelSize) : full_(std::move(text)) {
        setObjectName("media-label");
        setTextFormat(Qt::PlainText);
        setStyleSheet(
            QStringLiteral("color: %1; font-size: %2px;").arg(kBinTextColour.name()).arg(pixelSize));
        // With the width ignored, the layout decides how wide the label is. The text that
        // resizeEvent sets therefore cannot change the width and cause another resize.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(full_);
        setText(full_);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cuts from the full text, not from the one on display, so the label regains its letters
        // when it is widened.
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
    }

private:
    QString full_;
};

QLabel* elidedLabelOf(const ProjectAsset& item, int pixelSize) {
    return new ElidedLabel(QString::fromStdString(item.label), pixelSize);
}

// The picture that follows the pointer during a drag. The text gets 160 of the 180 pixels, 10
// being left free on either side, and a longer label ends in an ellipsis.
QPixmap dragChip(const QString& label) {
    QPixmap chip(180, 40);
    chip.fill(Qt::transparent);
    QPainter painter(&chip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(withAlpha(kBinHighlightColour, 220));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 180, 40), 8, 8);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 0, 160, 40), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(label, Qt::ElideRight, 160));
    return chip;
}

}  // namespace

MediaBinTile::MediaBinTile(const ProjectAsset& item, std::optional<QString> path, ProjectView view,
                           MediaCache* cache, bool editingAllowed, Callbacks callbacks, QWidget* parent)
    : QWidget(parent),
      item_(item),
      missing_(!path),
      editingAllowed_(editingAllowed),
      callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("media-tile-") + QString::fromStdString(item.id));
    menuButton_ = new QToolButton;
    menuButton_->setText(QStringLiteral("⋯"));
    menuButton_->setToolTip(QStringLiteral("Organiser le média"));
    menuButton_->setAutoRaise(true);
    connect(menuButton_, &QToolButton::clicked, this, [this] {
        // Opens the menu at the button's lower left corner, converted to global coordinates as the
        // callback expects.
        if (callbacks_.menu) callbacks_.menu(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
    });
    // Reads item_, which the initialiser list has already set.
    QWidget* preview = makePreview(cache, path);
    if (view == ProjectView::list) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 4, 4, 4);
        row->setSpacing(8);
        preview->setFixedSize(48, 30);
        row->addWidget(preview);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(elidedLabelOf(item, 11));
        // The text badge exists in the list view only; cards have no room set aside for it and
        // rely on what paintEvent draws.
        if (missing_) {
            auto* badge = new QLabel(QStringLiteral("À relier"));
            badge->setObjectName("missing-badge");
            badge->setStyleSheet(
                QStringLiteral("color: %1; font-size: 10px;").arg(kMissingBadgeColour.name()));
            texts->addWidget(badge);
        }
        row->addLayout(texts, 1);
        row->addWidget(menuButton_);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The preview takes the height the footer leaves: a card 112 pixels high gives it 70, one
        // of 168 gives it 126.
        column->addWidget(preview, 1);
        auto* footer = new QWidget;
        footer->setFixedHeight(42);
        auto* row = new QHBoxLayout(footer);
        row->setContentsMargins(8, 0, 2, 0);
        row->addWidget(elidedLabelOf(item, 12), 1);
        row->addWidget(menuButton_);
        column->addWidget(footer);
    }
}

QWidget* MediaBinTile::makePreview(MediaCache* cache, const std::optional<QString>& path) {
    // Audio has no picture, so it gets a waveform; other kinds share the thumbnail view, which is
    // told whether the item is a still image.
    if (item_.kind == ClipKind::audio) return new WaveformView(cache, item_, path);
    return new MediaThumbnailView(cache, path, 0, item_.kind == ClipKind::image);
}

void MediaBinTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(missing_ ? QPen(kMissingBadgeColour, 1) : Qt::NoPen);
    painter.setBrush(kBinTileColour);
    // The half-pixel inset keeps the 1-pixel outline inside the widget: on a tile 140 wide the
    // path runs from 0.5 to 139.5, and the stroke covers 0 to 140.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (missing_) {
        // The corner mark of a missing file, seen in every view.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kMissingBadgeColour);
        painter.drawEllipse(QPointF(width() - 9, 9), 4, 4);
    }
}

void MediaBinTile::mousePressEvent(QMouseEvent* event) {
    // The starting point against which mouseMoveEvent measures the drag distance.
    if (event->button() == Qt::LeftButton) pressPosition_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void MediaBinTile::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !editingAllowed_) return;
    // A small slip of the hand during a click must not start a drag. The distance is the sum of
    // both axes: with a threshold of 10, a move of 6 across and 5 down makes 11 and starts one.
    if ((event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag();
}

void MediaBinTile::startDrag() {
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, hence the release from the smart pointer.
    drag->setMimeData(mediaDragMimeData(item_).release());
    drag->setPixmap(dragChip(QString::fromStdString(item_.label)));
    drag->setHotSpot(QPoint(20, 20));
    // Both actions are offered, with copy as the default; the call returns once the drag has
    // ended.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void MediaBinTile::mouseDoubleClickEvent(QMouseEvent* event) {
    // The callback is optional, and a double-click does nothing when it is empty or editing is not
    // allowed.
    if (event->button() == Qt::LeftButton && editingAllowed_ && callbacks_.place) callbacks_.place();
}

void MediaBinTile::contextMenuEvent(QContextMenuEvent* event) {
    if (callbacks_.menu) callbacks_.menu(event->globalPos());
    // Accepting the event keeps it from reaching the panel, which would open the bin's own menu
    // after the item's.
    event->accept();
}

}  // namespace kavro
