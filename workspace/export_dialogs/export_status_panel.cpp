/*
 * Shows an export's progress or its outcome in a card that hides itself when there is neither. The
 * constructor creates every line and button once; after that setStatus fills them and switches
 * their visibility from the status and time reading it is given. The status is also kept, because
 * the two buttons read the exported path from it when clicked.
 */
#include "workspace/export_dialogs/export_status_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace kavro {
namespace {

// A selectable text of at most two lines.
void limitToTwoLines(QLabel* label) {
    label->setWordWrap(true);
    // Two line heights plus 2 pixels: with a line spacing of 17 the label is capped at 36.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
}

}  // namespace

ExportStatusPanel::ExportStatusPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    // The lines are stacked in the order of these calls, and detailLines lists them in the same
    // order.
    title_ = addLine();
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    elapsed_ = addLine();
    remaining_ = addLine();
    hint_ = addLine();
    hint_->setText(QStringLiteral("Estimation actualisée pendant le rendu. Gardez Kavro ouvert."));
    failure_ = addLine(true);
    duration_ = addLine();
    path_ = addLine(true);
    auto* buttons = new QHBoxLayout;
    revealButton_ = new QPushButton(QStringLiteral("Afficher dans le dossier"), this);
    copyButton_ = new QPushButton(QStringLiteral("Copier le chemin"), this);
    connect(revealButton_, &QPushButton::clicked, this, &ExportStatusPanel::revealPath);
    connect(copyButton_, &QPushButton::clicked, this, &ExportStatusPanel::copyPath);
    buttons->addWidget(revealButton_);
    buttons->addWidget(copyButton_);
    buttons->addStretch();
    layout->addLayout(buttons);
    // An empty status hides the card until the first real one arrives.
    setStatus({}, {});
}

// Needs the panel's layout to be installed already. The selectable lines are the failure text and
// the path, which can be long and worth copying.
QLabel* ExportStatusPanel::addLine(bool selectable) {
    auto* label = new QLabel(this);
    if (selectable) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        limitToTwoLines(label);
    }
    layout()->addWidget(label);
    return label;
}

void ExportStatusPanel::setStatus(const ExportStatus& status, const ExportTimeReading& times) {
    status_ = status;
    // A path counts only once the export has stopped.
    const bool finishedWithPath = !status.exporting && status.exportedPath;
    setVisible(status.exporting || status.exportedPath || status.failureText);
    if (status.exporting) {
        // Rounds down, so 0.999 shows 99 % and 100 % appears only at 1.0.
        title_->setText(QStringLiteral("Export en cours · %1 %").arg(int(std::floor(status.progress * 100))));
    } else {
        // A failure text decides the title, even if a path is set as well.
        title_->setText(status.failureText ? QStringLiteral("Export interrompu")
                                           : QStringLiteral("Vidéo exportée"));
    }
    elapsed_->setVisible(status.exporting);
    remaining_->setVisible(status.exporting);
    hint_->setVisible(status.exporting);
    if (status.exporting) {
        elapsed_->setText(QStringLiteral("Temps écoulé : ") + formatDuration(times.elapsedMs));
        const auto remaining = remainingTimeEstimate(times, status.progress);
        // Tested before the estimate, which is empty in this range and would otherwise show the
        // text for a calculation in progress. At 1.0 the estimate is 0, so the line reads 00:00.
        if (status.progress >= 0.95 && status.progress < 1.0) {
            remaining_->setText(QStringLiteral("Assemblage et vérification du fichier…"));
        } else if (remaining) {
            remaining_->setText(QStringLiteral("Temps restant estimé : ") + formatDuration(*remaining));
        } else {
            remaining_->setText(QStringLiteral("Temps restant estimé : calcul en cours…"));
        }
    }
    failure_->setVisible(status.failureText.has_value());
    failure_->setText(status.failureText.value_or(QString()));
    // Left out when no elapsed time was measured, rather than showing 00:00.
    duration_->setVisible(finishedWithPath && times.elapsedMs > 0);
    duration_->setText(QStringLiteral("Durée de l’export : ") + formatDuration(times.elapsedMs));
    path_->setVisible(finishedWithPath);
    path_->setText(status.exportedPath.value_or(QString()));
    revealButton_->setVisible(finishedWithPath);
    copyButton_->setVisible(finishedWithPath);
}

QString ExportStatusPanel::titleText() const { return title_->text(); }

QStringList ExportStatusPanel::detailLines() const {
    QStringList lines;
    for (const QLabel* label : {elapsed_, remaining_, hint_, failure_, duration_, path_}) {
        // isHidden() looks at the label's own flag, so the lines are also listed while the panel's
        // window is not on screen; isVisible() would drop them all.
        if (!label->isHidden()) lines << label->text();
    }
    return lines;
}

void ExportStatusPanel::revealPath() {
    if (!status_.exportedPath) return;
    // The answer may come after the panel is gone or hidden, so the callback checks both before it
    // asks for a snack bar.
    revealFile(*status_.exportedPath, desktop_, [self = QPointer<ExportStatusPanel>(this)](bool revealed) {
        if (!revealed && self && self->isVisible())
            emit self->snackBarRequested(
                QStringLiteral("Ouverture impossible. Copiez le chemin du fichier."));
    });
}

void ExportStatusPanel::copyPath() {
    if (status_.exportedPath) QGuiApplication::clipboard()->setText(*status_.exportedPath);
}

}  // namespace kavro
