/*
 * Turns an export status into a one-row strip with a title, a detail text and a copy button. Each
 * call to setState stores the status and derives the whole row from it, so no earlier text or
 * button survives a change.
 */
#include "workspace/editor_screen/export_strip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace kavro {

ExportStrip::ExportStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("exportStrip");
    // A plain QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#exportStrip { background: #111826; border-top: 1px solid #1E2A3A; }");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    title_ = new QLabel(this);
    title_->setStyleSheet("font-weight: bold;");
    row->addWidget(title_);
    detail_ = new QLabel(this);
    detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail_->setWordWrap(true);
    row->addWidget(detail_, 1);
    copyPath_ = new QPushButton("Copier le chemin", this);
    connect(copyPath_, &QPushButton::clicked, this, [this] {
        // Reads the stored status at click time, so the latest path is copied.
        if (state_.exportedPath) QGuiApplication::clipboard()->setText(*state_.exportedPath);
    });
    row->addWidget(copyPath_);
    // Comes last because it writes to all three widgets.
    setState({});
}

QString ExportStrip::titleText() const { return title_->text(); }

void ExportStrip::setState(const ExportStatus& state) {
    state_ = state;
    const bool showsSomething = state.exporting || state.exportedPath || state.failureText;
    setVisible(showsSomething);
    if (state.exporting)
        title_->setText(
            QString("Export en cours · %1 %").arg(static_cast<int>(std::floor(state.progress * 100))));
    else
        title_->setText(state.failureText ? "Export interrompu" : "Vidéo exportée");
    // A failure text takes precedence over a path, and the button below follows the same rule.
    detail_->setText(state.failureText ? *state.failureText : state.exportedPath.value_or(QString()));
    copyPath_->setVisible(!state.exporting && state.exportedPath && !state.failureText);
}

}  // namespace kavro
