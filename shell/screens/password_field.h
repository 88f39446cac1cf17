#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;

namespace kavro {

// A labelled password entry, hidden by default, with a trailing button that shows it ("Afficher")
// or hides it again ("Masquer"), and its own error line filled by validate().
class PasswordField : public QWidget {
    Q_OBJECT
public:
    // `comparedWith`: the field whose text this one must repeat, or none.
    PasswordField(const QString& label, bool newPassword, const PasswordField* comparedWith = nullptr,
                  QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QAction* visibilityToggle() const { return toggle_; }
    QString text() const;
    void clear();
    // One field serves the sign-in password and the new one: the label, the autofill hint and the
    // length rule follow what it asks for.
    void setRole(const QString& label, bool newPassword);
    // Shows the field's error and answers whether it is accepted.
    bool validate();
    QString errorText() const;

private:
    void showVisibility(bool visible);

    bool newPassword_;
    const PasswordField* comparedWith_;
    QLabel* label_;
    QLineEdit* edit_;
    QAction* toggle_;
    QLabel* error_;
};

}  // namespace kavro
