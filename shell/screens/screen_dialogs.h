#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

namespace kavro {

// The application's small modal dialogs. Each opens with open() and answers through its callback
// when it closes, so none runs an event loop of its own inside the caller.

// A notice with one button: title, message, "Compris". `closed` runs once it is gone.
QDialog* showNoticeDialog(QWidget* parent, const QString& title, const QString& message,
                          std::function<void()> closed = {});

// "Action de montage": the notice of an editor status message.
QDialog* editActionNoticeDialog(QWidget* parent, const QString& message, std::function<void()> closed = {});

// "Projet non synchronisé", with the session's status text: "Rester" answers false,
// "Quitter avec la copie locale" answers true; dismissing it answers false.
QDialog* confirmQuitUnsynced(QWidget* parent, const QString& statusText,
                             std::function<void(bool quit)> answer);

struct TextPromptOptions {
    QString initialText{};
    QString hint{};
    QString label = QStringLiteral("Nom");
    bool numeric = false;
    QString confirmLabel = QStringLiteral("Enregistrer");
};

// One line of text (at most 80 characters, the whole initial text selected): the trimmed entry,
// or none for "Annuler" or a dismissed dialog. A blank entry cannot be confirmed. Numeric entry
// takes a decimal number (either separator) with blanks and "%".
QDialog* askTextInput(QWidget* parent, const QString& title,
                      std::function<void(std::optional<QString>)> answer,
                      const TextPromptOptions& options = {});

}  // namespace kavro
