/*
 * Lays a hidden label over a screen's body and turns local files dropped on the widget into a
 * callback with their paths and the drop position. A drag that enters is accepted or refused
 * there, and an accepted one shows the layer; leaving or dropping hides it again. The enabled flag
 * and the current-screen check are read both on entry and at the drop, because either may change
 * while the drag is under way.
 */
#include "shell/app/drop_import_overlay.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStackedLayout>
#include <QUrl>

#include "platform/theme/theme_colours.h"

namespace kavro {
namespace {

QWidget* dropLayer() {
    auto* label = new QLabel("Déposer pour importer dans le montage");
    label->setObjectName("dropLayer");
    label->setAlignment(Qt::AlignCenter);
    // Without this the visible layer, lying on top, would take the mouse events meant for the
    // body.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(
        QString("QLabel { background: rgba(%1, %2, %3, 46); border: 2px solid %4; color: white;"
                " font-weight: bold; font-size: 16pt; }")
            .arg(kAccentColour.red())
            .arg(kAccentColour.green())
            .arg(kAccentColour.blue())
            .arg(kAccentColour.name()));
    label->hide();
    return label;
}

}  // namespace

DropImportOverlay::DropImportOverlay(QWidget* child, FilesDropped onFilesDropped,
                                     IsCurrentScreen isCurrentScreen, QWidget* parent)
    : QWidget(parent),
      onFilesDropped_(std::move(onFilesDropped)),
      isCurrentScreen_(std::move(isCurrentScreen)),
      layer_(dropLayer()) {
    setAcceptDrops(true);
    auto* layout = new QStackedLayout(this);
    layout->setStackingMode(QStackedLayout::StackAll);
    // The body first: the stack shows its first widget, and the layer stays hidden until a drag.
    layout->addWidget(child);
    layout->addWidget(layer_);
}

// An empty predicate counts as "current", so then the enabled flag alone decides.
bool DropImportOverlay::acceptsDrops() const { return enabled_ && (!isCurrentScreen_ || isCurrentScreen_()); }

void DropImportOverlay::setDragging(bool dragging) {
    dragging_ = dragging;
    layer_->setVisible(dragging);
    // The body is the stack's current widget and lies on top, so the layer must be raised to cover
    // it.
    if (dragging) layer_->raise();
}

void DropImportOverlay::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrops() || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDragging(true);
}

void DropImportOverlay::dragLeaveEvent(QDragLeaveEvent* event) {
    setDragging(false);
    event->accept();
}

void DropImportOverlay::dropEvent(QDropEvent* event) {
    // Comes before the check so that a refused drop also hides the layer; Qt sends no leave event
    // after a drop.
    setDragging(false);
    if (!acceptsDrops()) {
        event->ignore();
        return;
    }
    QStringList paths;
    // Other URLs are skipped: one web link and one file give one path, and web links alone give an
    // empty list.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    if (onFilesDropped_) onFilesDropped_(paths, event->position());
}

}  // namespace kavro
