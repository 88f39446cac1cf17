/*
 * Shows the editor's status text, a cancel button and a thin progress bar, all drawn from the
 * controller's current state. Controller changes and new export fractions both lead to rebuild,
 * which sets colour, text, visibility and bar range together, while a resize redoes only the text.
 * The controller is held by reference, so it has to outlive the widget.
 */
#include "workspace/editor_screen/editor_status_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/theme/theme_colours.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

QString editorStatusText(const QString& sessionStatus, bool readOnly) {
    return readOnly ? sessionStatus + " · Lecture seule" : sessionStatus;
}

EditorStatusLine::EditorStatusLine(EditorController& controller, std::function<void()> cancelExport,
                                   QWidget* parent)
    : QWidget(parent), controller_(controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 4);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName("editorStatus");
    status_->setWordWrap(true);
    QFont font = status_->font();
    font.setPixelSize(11);
    status_->setFont(font);
    // Measured after the 11-pixel font is set, because the line spacing depends on it; showText
    // elides to the same two lines.
    status_->setMaximumHeight(status_->fontMetrics().lineSpacing() * 2 + 2);
    row->addWidget(status_, 1);
    cancelExport_ = new QPushButton("Annuler l’export", this);
    connect(cancelExport_, &QPushButton::clicked, this, [cancelExport] {
        if (cancelExport) cancelExport();
    });
    row->addWidget(cancelExport_);
    column->addLayout(row);
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    column->addWidget(progress_);
    onEditorChange(controller_, this, [this] { rebuild(); });
    rebuild();
}

QColor EditorStatusLine::statusColour() const {
    return controller_.statusMessage() ? kWarningTextColour : kCaptionTextColour;
}

void EditorStatusLine::setExportProgress(double fraction) {
    // Out-of-range fractions are pinned, so 1.3 counts as 1. The value is kept at any time, but
    // rebuild reads it only while an export runs.
    exportFraction_ = std::clamp(fraction, 0.0, 1.0);
    rebuild();
}

void EditorStatusLine::rebuild() {
    const bool exporting = controller_.isExporting();
    status_->setStyleSheet(QString("color: %1;").arg(statusColour().name()));
    showText();
    cancelExport_->setVisible(exporting);
    progress_->setVisible(exporting || controller_.session().isBusy());
    if (exporting) {
        progress_->setRange(0, 1000);
        // A fraction of 0.42 becomes step 420 of 1000, finer than whole percents.
        progress_->setValue(qRound(exportFraction_ * 1000));
    } else {
        progress_->setRange(0, 0);
    }
}

void EditorStatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showText();
}

// Two lines at most: whatever does not fit in them ends in an ellipsis.
void EditorStatusLine::showText() {
    const ProjectSession& session = controller_.session();
    const QString text = editorStatusText(session.statusText(), session.isReadOnly());
    const QFontMetrics metrics = status_->fontMetrics();
    // The label wraps, so the text may take twice its width, less two average characters as slack
    // for the space lost at the line break: 400 pixels with 6-pixel characters leave 788. The
    // lower bounds keep the room positive while the label has no width yet.
    const int room = std::max(1, status_->width()) * 2 - metrics.averageCharWidth() * 2;
    status_->setText(metrics.elidedText(text, Qt::ElideRight, std::max(room, 1)));
    status_->setToolTip(text);
}

}  // namespace kavro
