/*
 * Builds a folder row whose label and rename field share one place in the layout, and turns
 * clicks, menus, drops and renames into callbacks. The row changes no folder itself: the new name
 * and the dropped item's id only go out, and folder_ keeps what the row was built with. renaming_
 * lets a rename end once and keeps a click from opening the folder meanwhile.
 */
#include "workspace/mediabin/media_folder_row.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include "platform/theme/theme_colours.h"
#include "workspace/mediabin/media_drag_item.h"

namespace kavro {
namespace {

constexpr int kMaxFolderNameLength = 120;

class FolderIcon : public QWidget {
public:
    FolderIcon() { setFixedSize(18, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kFolderColour);
        // The tab runs from y 2 to 6 and the body starts at y 4, so the body covers the tab's
        // lower half.
        painter.drawRoundedRect(QRectF(1, 2, 7, 4), 1, 1);
        painter.drawRoundedRect(QRectF(1, 4, 16, 11), 2, 2);
    }
};

}  // namespace

MediaFolderRow::MediaFolderRow(const MediaFolder& folder, bool editingAllowed, bool renaming,
                               Callbacks callbacks, QWidget* parent)
    : QWidget(parent),
      folder_(folder),
      editingAllowed_(editingAllowed),
      callbacks_(std::move(callbacks)),
      label_(new QLabel(QString::fromStdString(folder.label))),
      field_(new QLineEdit(QString::fromStdString(folder.label))),
      options_(new QToolButton) {
    setObjectName(QStringLiteral("media-folder-") + QString::fromStdString(folder.id));
    setAcceptDrops(true);
    setFixedHeight(34);
    label_->setTextFormat(Qt::PlainText);
    label_->setStyleSheet(QString("color: %1; font-size: 12px;").arg(kBinTextColour.name()));
    field_->setObjectName(QStringLiteral("rename-folder-") + QString::fromStdString(folder.id));
    field_->setMaxLength(kMaxFolderNameLength);
    field_->setStyleSheet(QStringLiteral("font-size: 12px; padding: 0 2px;"));
    // An explicit hide() outlasts the showing of the row, so only the label appears until a rename
    // starts.
    field_->hide();
    options_->setText(QStringLiteral("⋮"));
    options_->setToolTip(QStringLiteral("Options du dossier"));
    options_->setAutoRaise(true);
    options_->setEnabled(editingAllowed);
    connect(options_, &QToolButton::clicked, this, [this] {
        if (callbacks_.menu) callbacks_.menu(options_->mapToGlobal(QPoint(0, options_->height())));
    });
    connect(field_, &QLineEdit::editingFinished, this, &MediaFolderRow::commitFolderRename);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 4, 2);
    row->addWidget(new FolderIcon);
    row->addWidget(label_, 1);
    row->addWidget(field_, 1);
    row->addWidget(options_);
    // Comes after the layout has taken the field: show() on a widget without a parent would open
    // it as a window of its own.
    if (renaming) startFolderRename();
}

void MediaFolderRow::startFolderRename() {
    renaming_ = true;
    label_->hide();
    // Set again from the folder, as the field may still hold the text of an earlier rename.
    field_->setText(QString::fromStdString(folder_.label));
    field_->show();
    // Focus waits for the row to be shown; a row gone by then is left alone.
    QTimer::singleShot(0, field_, [field = field_] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void MediaFolderRow::commitFolderRename() {
    // Return emits editingFinished, and hiding the field takes its focus, which can emit it again.
    // With renaming_ cleared before hide(), the second call stops here.
    if (!renaming_) return;
    renaming_ = false;
    const QString name = field_->text().trimmed();
    field_->hide();
    label_->show();
    // The trimmed name goes out even when it is empty or unchanged; the receiver decides what to
    // do with it.
    if (callbacks_.renamed) callbacks_.renamed(name);
}

void MediaFolderRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !renaming_ && rect().contains(event->position().toPoint()) &&
        callbacks_.open) {
        callbacks_.open();
    }
}

void MediaFolderRow::contextMenuEvent(QContextMenuEvent* event) {
    if (callbacks_.menu) callbacks_.menu(event->globalPos());
    event->accept();
}

void MediaFolderRow::dragEnterEvent(QDragEnterEvent* event) {
    if (!editingAllowed_ || !draggedMediaItemId(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setHighlighted(true);
}

void MediaFolderRow::dragLeaveEvent(QDragLeaveEvent* event) {
    setHighlighted(false);
    event->accept();
}

void MediaFolderRow::dropEvent(QDropEvent* event) {
    // A drop brings no leave event, so the highlight is cleared here, before either way out.
    setHighlighted(false);
    const auto dragged = editingAllowed_ ? draggedMediaItemId(*event->mimeData()) : std::nullopt;
    if (!dragged) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (callbacks_.itemDropped) callbacks_.itemDropped(*dragged);
}

void MediaFolderRow::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void MediaFolderRow::paintEvent(QPaintEvent*) {
    // Child widgets paint over their parent, so the tint lies behind the icon, label and button.
    if (!highlighted_) return;
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(kBinHighlightColour, 60));
}

}  // namespace kavro
