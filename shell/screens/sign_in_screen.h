#pragma once

#include <QWidget>

#include "shell/auth/auth_types.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavro {

class AuthFormController;
class PasswordField;

// The sign-in form of one AuthFormController inside the sign-in frame: it rebuilds whenever the
// controller notifies and turns the user's actions into the controller's operations. Fields are
// validated only when the user submits; every control is disabled while the controller is busy.
class SignInScreen : public QWidget {
    Q_OBJECT
public:
    explicit SignInScreen(AuthFormController& controller, QWidget* parent = nullptr);
    ~SignInScreen() override;

    void selectAuthIntent(AuthIntent intent);
    void submitSignInForm();
    void validateAndSubmit();
    void rebuild();

    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    QLineEdit* emailField() const { return email_; }
    QLineEdit* codeField() const { return code_; }
    PasswordField* passwordField() const { return password_; }
    PasswordField* confirmationField() const { return confirmation_; }
    QLabel* message() const { return message_; }
    QPushButton* mainButton() const { return mainButton_; }
    QPushButton* otpSegment() const { return otpSegment_; }
    QPushButton* passwordSegment() const { return passwordSegment_; }
    QPushButton* resendButton() const { return resend_; }
    QPushButton* changeAddressButton() const { return changeAddress_; }
    QPushButton* createPasswordButton() const { return createPassword_; }
    QPushButton* resetPasswordButton() const { return resetPassword_; }
    QPushButton* backToSignInButton() const { return backToSignIn_; }

private:
    QWidget* buildForm();
    bool validateShownFields();
    void resendCode();

    AuthFormController& controller_;
    QLabel* title_;
    QWidget* segments_;
    QPushButton* otpSegment_;
    QPushButton* passwordSegment_;
    QLabel* subtitle_;
    QWidget* emailBox_;
    QLineEdit* email_;
    QLabel* emailError_;
    QWidget* codeBox_;
    QLineEdit* code_;
    QLabel* codeError_;
    QPushButton* resend_;
    QPushButton* changeAddress_;
    PasswordField* password_;
    PasswordField* confirmation_;
    QLabel* message_;
    QPushButton* mainButton_;
    QWidget* intentButtons_;
    QPushButton* createPassword_;
    QPushButton* resetPassword_;
    QPushButton* backToSignIn_;
};

}  // namespace kavro
