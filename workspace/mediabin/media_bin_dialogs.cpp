/*
 * Builds the bin's dialogs and menus with Qt widgets and offers them through a host object. The
 * build functions return widgets that haven't been shown; the host runs them, reads the answer and
 * disposes of them. A dismissed question comes back as no value or false, so callers can tell it
 * from a real choice.
 */
#include "workspace/mediabin/media_bin_dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace kavro {

QString removeMediaQuestion(std::size_t clipCount) {
    return QString::number(clipCount) +
           QStringLiteral(" clip(s) seront retirés du montage. Le fichier original est conservé.");
}

QDialog* buildConfirmRemoveMediaDialog(std::size_t clipCount, QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Retirer le média ?"));
    auto* column = new QVBoxLayout(dialog);
    auto* text = new QLabel(removeMediaQuestion(clipCount));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    QPushButton* remove =
        buttons->addButton(QStringLiteral("Retirer du projet"), QDialogButtonBox::AcceptRole);
    // Enter confirms the removal, as this is the default button.
    remove->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);
    return dialog;
}

// The extensions come without a dot: mp4 and mov give "Médias (*.mp4 *.mov)".
QString mediaFileFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("Médias (") + patterns.join(' ') + QStringLiteral(")");
}

QMenu* buildMediaPopupMenu(const std::vector<MediaMenuEntry>& entries, QWidget* parent) {
    auto* menu = new QMenu(parent);
    // Entries 48 px high, dividers 16 px.
    menu->setStyleSheet(QStringLiteral(
        "QMenu::item { padding: 0px 24px; height: 48px; } QMenu::separator { height: 16px; }"));
    for (const MediaMenuEntry& entry : entries) {
        // An entry without a value is a divider; its label and enabled state are ignored.
        if (!entry.value) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.label);
        action->setEnabled(entry.enabled);
        // showPopupMenuAt() reads the choice back from here, so the value and not the label
        // identifies the entry.
        action->setData(*entry.value);
    }
    return menu;
}

DialogMediaBinHost::DialogMediaBinHost(QWidget* parent, SnackBar snackBar, TextPrompt prompt)
    : parent_(parent), snackBar_(std::move(snackBar)), prompt_(std::move(prompt)) {}

void DialogMediaBinHost::askTextInput(const QString& title, const QString& initial, TextAnswer answer) {
    // With nothing to ask through, the answer is still called, at once and without a text, so the
    // caller isn't left waiting.
    if (!prompt_ || !parent_) return answer(std::nullopt);
    prompt_(parent_, title, initial, std::move(answer));
}

bool DialogMediaBinHost::confirmRemoveMedia(std::size_t clipCount) {
    QDialog* dialog = buildConfirmRemoveMediaDialog(clipCount, parent_);
    const bool confirmed = dialog->exec() == QDialog::Accepted;
    // A parent would otherwise keep the closed dialog until its own end.
    dialog->deleteLater();
    return confirmed;
}

std::optional<QStringList> DialogMediaBinHost::pickMediaFiles(const QStringList& extensions, bool several) {
    const QString filter = mediaFileFilter(extensions);
    QStringList picked;
    if (several) {
        picked = QFileDialog::getOpenFileNames(parent_, QString(), QString(), filter);
    } else if (const QString one = QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
               !one.isEmpty()) {
        picked << one;
    }
    // Cancelling either file dialog leaves the list empty.
    if (picked.isEmpty()) return std::nullopt;
    return picked;
}

std::optional<QString> DialogMediaBinHost::showPopupMenuAt(const std::vector<MediaMenuEntry>& entries,
                                                           QPoint globalPosition) {
    // The menu lives until the end of this method, so its action's data is still readable after
    // exec().
    std::unique_ptr<QMenu> menu(buildMediaPopupMenu(entries, parent_));
    QAction* chosen = menu->exec(globalPosition);
    // No action means the menu was dismissed; an empty value is still a choice, such as the move
    // to the root.
    if (!chosen) return std::nullopt;
    return chosen->data().toString();
}

void DialogMediaBinHost::showEditorSnackBar(const QString& message) {
    if (snackBar_) snackBar_(message);
}

}  // namespace kavro
