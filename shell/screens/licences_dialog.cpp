/*
 * Builds a two-column dialog in which the row chosen on the left decides the text on the right;
 * names and entries share one order, so the row number is the index.
 */
#include "shell/screens/licences_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

QDialog* showLicencesDialog(QWidget* parent, const QList<LicenceEntry>& entries) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("licencesDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Licences"));
    dialog->resize(860, 560);
    auto* column = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    auto* names = new QListWidget(dialog);
    names->setObjectName("licenceNames");
    names->setMaximumWidth(220);
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName("licenceText");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (const LicenceEntry& entry : entries) names->addItem(entry.packageName);
    // Captures the list by value because the dialog stays open after this function returns. The
    // row is -1 when nothing is selected, which clears the text.
    QObject::connect(names, &QListWidget::currentRowChanged, text, [text, entries](int row) {
        text->setPlainText(row >= 0 && row < entries.size() ? entries[row].text : QString());
    });
    row->addWidget(names);
    row->addWidget(text, 1);
    column->addLayout(row, 1);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    column->addWidget(buttons);
    // Selected only after the connection exists, so that the first text is filled in; an empty
    // list leaves the pane blank.
    if (!entries.isEmpty()) names->setCurrentRow(0);
    dialog->open();
    return dialog;
}

}  // namespace kavro
