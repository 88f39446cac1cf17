/*
 * Draws the sign-in form from the state of an AuthFormController and passes the user's input back
 * to it. The widgets are created once; each changed signal then runs rebuild, which sets texts,
 * visibility and enabled state from the controller's step, intent, busy flag, message and
 * countdown. Input goes the other way: validation of the shown fields, then one controller call
 * chosen by step and intent. The screen keeps no step or intent of its own, only what is typed in
 * the fields. Controller calls finish later, so their continuations check that the screen still
 * exists.
 */
#include "shell/screens/sign_in_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"
#include "shell/auth/auth_form_controller.h"
#include "shell/screens/password_field.h"
#include "shell/screens/password_help_dialog.h"
#include "shell/screens/sign_in_frame.h"
#include "shell/screens/sign_in_validation.h"

namespace kavro {
namespace {

// Starts hidden so that it takes no room in the layout until showError has something to display.
QLabel* errorLine(QWidget* parent) {
    auto* error = new QLabel(parent);
    error->setObjectName("fieldError");
    error->setStyleSheet(textColourStyle(kErrorTextColour));
    error->hide();
    return error;
}

// Returns true when there is no error, so the result can be combined directly into a validity
// flag. An empty optional also clears and hides the line, which removes the error of an earlier
// attempt.
bool showError(QLabel* line, const std::optional<QString>& error) {
    line->setText(error.value_or(QString()));
    line->setVisible(error.has_value());
    return !error;
}

// The style sheet names a disabled colour as well, since the enabled colour would otherwise also
// apply while the button is disabled.
QPushButton* textButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setStyleSheet(
        QString("QPushButton { color: %1; border: none; } QPushButton:disabled { color: %2; }")
            .arg(kAccentColour.name(), kDisabledLinkColour.name()));
    return button;
}

// The step is tested before the intent: once a new password is being chosen, creating and
// resetting share one title.
QString titleFor(AuthStep step, AuthIntent intent) {
    if (step == AuthStep::newPassword) return "VOTRE MOT DE PASSE";
    if (intent == AuthIntent::createPassword) return "CRÉER MON MOT DE PASSE";
    if (intent == AuthIntent::resetPassword) return "RÉINITIALISER";
    return "BIENVENUE";
}

QString subtitleFor(AuthStep step, AuthIntent intent) {
    if (step == AuthStep::newPassword)
        return "Votre adresse est vérifiée. Ce mot de passe sera commun aux applications Molvane.";
    if (intent == AuthIntent::createPassword || intent == AuthIntent::resetPassword)
        return "Vérifiez votre adresse par code avant de créer ou modifier votre mot de passe.";
    if (intent == AuthIntent::password) return "Connectez-vous avec vos identifiants Molvane habituels.";
    return "Sans mot de passe : recevez un code de connexion par e-mail.";
}

// With the createPassword intent the label goes from "Recevoir mon code" to "Vérifier le code" at
// the code step, then to "Enregistrer mon mot de passe" at the newPassword step. The order of the
// tests matters, because the intent only decides when neither of those steps is current.
QString mainLabelFor(AuthStep step, AuthIntent intent) {
    if (step == AuthStep::newPassword) return "Enregistrer mon mot de passe";
    if (step == AuthStep::code) return "Vérifier le code";
    if (intent == AuthIntent::password) return "Se connecter";
    return "Recevoir mon code";
}

// True only for the two intents that end in choosing a password. AuthIntent::password is not one
// of them: it signs in with an existing password and keeps the segments visible.
bool isPasswordFlow(AuthIntent intent) {
    return intent == AuthIntent::createPassword || intent == AuthIntent::resetPassword;
}

}  // namespace

// buildForm must come first, as it sets the widget pointers used below it. The address is copied
// from the controller only here; rebuild leaves it alone, so a state change never overwrites what
// the user is typing. The closing rebuild draws the initial state, for which no signal has been
// received.
SignInScreen::SignInScreen(AuthFormController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName("signInScreen");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SignInFrame(buildForm(), this));
    email_->setText(controller_.email());
    connect(&controller_, &AuthFormController::changed, this, &SignInScreen::rebuild);
    rebuild();
}

// The text fields go with the screen, the e-mail first; nothing of them outlives it.
SignInScreen::~SignInScreen() { disconnect(&controller_, nullptr, this, nullptr); }

// Creates the widgets for all steps at once and leaves their visibility to rebuild. The form has
// no parent here; the frame it is handed to adopts it.
QWidget* SignInScreen::buildForm() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setSpacing(12);

    title_ = new QLabel(form);
    title_->setObjectName("signInTitle");
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = inDisplayFace(title_->font());
    titleFont.setPixelSize(26);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    column->addWidget(title_);

    segments_ = new QWidget(form);
    auto* segmentRow = new QHBoxLayout(segments_);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    // The group is exclusive by default, so checking one segment unchecks the other, and rebuild
    // only has to check the right one.
    auto* group = new QButtonGroup(segments_);
    otpSegment_ = new QPushButton("Code OTP", segments_);
    passwordSegment_ = new QPushButton("Mot de passe", segments_);
    for (QPushButton* segment : {otpSegment_, passwordSegment_}) {
        segment->setCheckable(true);
        group->addButton(segment);
        segmentRow->addWidget(segment, 1);
    }
    // Listens to clicked rather than toggled: rebuild calls setChecked, which emits toggled but
    // not clicked, so redrawing the state does not start another intent switch.
    connect(otpSegment_, &QPushButton::clicked, this, [this] { selectAuthIntent(AuthIntent::otp); });
    connect(passwordSegment_, &QPushButton::clicked, this,
            [this] { selectAuthIntent(AuthIntent::password); });
    column->addWidget(segments_);

    subtitle_ = new QLabel(form);
    subtitle_->setObjectName("signInSubtitle");
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->setWordWrap(true);
    column->addWidget(subtitle_);

    emailBox_ = new QWidget(form);
    auto* emailColumn = new QVBoxLayout(emailBox_);
    emailColumn->setContentsMargins(0, 0, 0, 0);
    emailColumn->addWidget(new QLabel("E-mail Molvane", emailBox_));
    email_ = new QLineEdit(emailBox_);
    email_->setObjectName("auth-email");
    email_->setProperty("autofillHint", "username");
    emailColumn->addWidget(email_);
    emailError_ = errorLine(emailBox_);
    emailColumn->addWidget(emailError_);
    column->addWidget(emailBox_);

    codeBox_ = new QWidget(form);
    auto* codeColumn = new QVBoxLayout(codeBox_);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    codeColumn->addWidget(new QLabel("Code reçu par e-mail", codeBox_));
    code_ = new QLineEdit(codeBox_);
    code_->setObjectName("auth-code");
    code_->setProperty("autofillHint", "oneTimeCode");
    code_->setMaxLength(6);
    // Accepts zero to six digits, so a partial code still counts as valid input for the line edit.
    // With exactly six required, Return on "123" would not emit returnPressed and
    // validateAndSubmit could not show the error.
    code_->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,6}"), code_));
    connect(code_, &QLineEdit::returnPressed, this, &SignInScreen::validateAndSubmit);
    codeColumn->addWidget(code_);
    codeError_ = errorLine(codeBox_);
    codeColumn->addWidget(codeError_);
    auto* codeButtons = new QHBoxLayout;
    // Has no text yet because rebuild writes the label, which depends on the countdown.
    resend_ = textButton(QString(), codeBox_);
    connect(resend_, &QPushButton::clicked, this, &SignInScreen::resendCode);
    changeAddress_ = textButton("Modifier l’adresse", codeBox_);
    // Selects the current intent again instead of a new one, so the user stays in the same flow
    // and the typed code is cleared by the same path as any other switch.
    connect(changeAddress_, &QPushButton::clicked, this, [this] { selectAuthIntent(controller_.intent()); });
    codeButtons->addWidget(resend_);
    codeButtons->addStretch(1);
    codeButtons->addWidget(changeAddress_);
    codeColumn->addLayout(codeButtons);
    column->addWidget(codeBox_);

    password_ = new PasswordField("Mot de passe", false, nullptr, form);
    connect(password_->edit(), &QLineEdit::returnPressed, this, &SignInScreen::validateAndSubmit);
    column->addWidget(password_);
    // Receives password_ as its companion field, so that field has to be created before this one.
    confirmation_ = new PasswordField("Confirmer le mot de passe", true, password_, form);
    connect(confirmation_->edit(), &QLineEdit::returnPressed, this, &SignInScreen::validateAndSubmit);
    column->addWidget(confirmation_);

    message_ = new QLabel(form);
    message_->setObjectName("signInMessage");
    message_->setWordWrap(true);
    message_->setStyleSheet(textColourStyle(kWarningTextColour));
    column->addWidget(message_);

    mainButton_ = new QPushButton(form);
    mainButton_->setObjectName("signInMainButton");
    mainButton_->setProperty("mainButton", true);  // the theme's tall bold accent button
    connect(mainButton_, &QPushButton::clicked, this, &SignInScreen::validateAndSubmit);
    column->addWidget(mainButton_);

    intentButtons_ = new QWidget(form);
    auto* intentRow = new QHBoxLayout(intentButtons_);
    intentRow->setContentsMargins(0, 0, 0, 0);
    createPassword_ = new QPushButton("Créer mon mot de passe", intentButtons_);
    resetPassword_ = new QPushButton("Réinitialiser", intentButtons_);
    connect(createPassword_, &QPushButton::clicked, this,
            [this] { selectAuthIntent(AuthIntent::createPassword); });
    connect(resetPassword_, &QPushButton::clicked, this,
            [this] { selectAuthIntent(AuthIntent::resetPassword); });
    intentRow->addWidget(createPassword_, 1);
    intentRow->addWidget(resetPassword_, 1);
    column->addWidget(intentButtons_);

    backToSignIn_ = textButton("Retour à la connexion", form);
    connect(backToSignIn_, &QPushButton::clicked, this, [this] { selectAuthIntent(AuthIntent::otp); });
    column->addWidget(backToSignIn_, 0, Qt::AlignHCenter);
    return form;
}

// Sets every state-dependent property on each call, whatever the previous state was, so it can run
// any number of times and in any order of controller changes. A new widget that depends on the
// state needs its line here.
void SignInScreen::rebuild() {
    const AuthStep step = controller_.step();
    const AuthIntent intent = controller_.intent();
    const bool busy = controller_.busy();
    const bool newPassword = step == AuthStep::newPassword;

    title_->setText(titleFor(step, intent));
    segments_->setVisible(!isPasswordFlow(intent));
    (intent == AuthIntent::password ? passwordSegment_ : otpSegment_)->setChecked(true);
    subtitle_->setText(subtitleFor(step, intent));
    emailBox_->setVisible(!newPassword);
    // The address is frozen while a code is awaited, because resendCode reads it from this field
    // and must reach the same mailbox.
    email_->setReadOnly(step == AuthStep::code);
    codeBox_->setVisible(step == AuthStep::code);
    // At 12 the button reads "Renvoyer dans 12 s" and is disabled. At 0 it reads "Renvoyer le
    // code" and is enabled unless a call is running.
    const int countdown = controller_.resendCountdownSeconds();
    resend_->setText(countdown == 0 ? QString("Renvoyer le code")
                                    : QString("Renvoyer dans %1 s").arg(countdown));
    resend_->setEnabled(!busy && countdown == 0);
    password_->setVisible(intent == AuthIntent::password || newPassword);
    // The same field serves both signing in and choosing a password, so its label and role change
    // with the step.
    password_->setRole(newPassword ? "Nouveau mot de passe" : "Mot de passe", newPassword);
    confirmation_->setVisible(newPassword);
    message_->setVisible(controller_.message().has_value());
    message_->setText(controller_.message().value_or(QString()));
    mainButton_->setText(busy ? QString("Veuillez patienter…") : mainLabelFor(step, intent));
    intentButtons_->setVisible(!newPassword);
    backToSignIn_->setVisible(isPasswordFlow(intent));

    // The resend button is left out on purpose: it also depends on the countdown, and enabling it
    // here would undo the setting made above.
    for (QWidget* control : std::initializer_list<QWidget*>{
             otpSegment_, passwordSegment_, email_, code_, changeAddress_, password_, confirmation_,
             mainButton_, createPassword_, resetPassword_, backToSignIn_})
        control->setEnabled(!busy);
}

// The fields are cleared when the switch has finished, not when it is requested, so no password or
// code typed for the previous intent carries over. The address stays. Passing this to then runs
// the continuation in the screen's thread, where widgets may be touched.
void SignInScreen::selectAuthIntent(AuthIntent intent) {
    QPointer<SignInScreen> self(this);
    controller_.switchAuthIntent(intent).then(this, [self] {
        if (!self) return;
        self->password_->clear();
        self->confirmation_->clear();
        self->code_->clear();
    });
}

// The form's checks for the fields shown at this step.
bool SignInScreen::validateShownFields() {
    // Hidden fields are skipped, since their errors could not be seen and would block the form.
    // The &= operator does not short-circuit, so a bad address and a bad password are both
    // reported in one pass.
    const AuthStep step = controller_.step();
    const bool newPassword = step == AuthStep::newPassword;
    bool valid = true;
    if (!newPassword) valid &= showError(emailError_, validateEmailAddress(email_->text()));
    if (step == AuthStep::code) valid &= showError(codeError_, validateOtpCode(code_->text()));
    if (newPassword || controller_.intent() == AuthIntent::password) valid &= password_->validate();
    if (newPassword) valid &= confirmation_->validate();
    return valid;
}

// Shared by the main button and the Return key in the code and password fields. The busy test
// comes first so that a second trigger neither starts another call nor changes the error lines
// while one is running.
void SignInScreen::validateAndSubmit() {
    if (controller_.busy()) return;
    if (validateShownFields()) submitSignInForm();
}

// Expects fields already checked by validateAndSubmit. The step is tested before the intent, so a
// createPassword flow passes through three branches in turn: the last one sends the code, the
// second verifies it, the first saves the password.
void SignInScreen::submitSignInForm() {
    QPointer<SignInScreen> self(this);
    const AuthStep step = controller_.step();
    if (step == AuthStep::newPassword) {
        // Both fields are emptied once the call has finished. The continuation receives no result,
        // so it makes no distinction between outcomes.
        controller_.saveNewPassword(password_->text()).then(this, [self] {
            if (!self) return;
            self->password_->clear();
            self->confirmation_->clear();
        });
    } else if (step == AuthStep::code) {
        controller_.verifySignInCode(code_->text()).then(this, [self] {
            if (self) self->code_->clear();
        });
    } else if (controller_.intent() == AuthIntent::password) {
        auto guidance = controller_.signInWithPassword(email_->text(), password_->text());
        // Cleared as soon as the call has taken the text, without waiting for the answer, so the
        // password does not remain in the field while the request runs or when it is refused.
        password_->clear();
        // No advice means there is nothing to show. Otherwise the help dialog may return an
        // intent, which is followed as if its button had been pressed; closing it without a choice
        // leaves the form as it is. The screen is checked again there because it may be gone by
        // the time the dialog answers.
        guidance.then(this, [self](std::optional<PasswordGuidance> advice) {
            if (!self || !advice) return;
            showPasswordHelpDialog(self, *advice, [self](std::optional<AuthIntent> choice) {
                if (self && choice) self->selectAuthIntent(*choice);
            });
        });
    } else {
        controller_.sendSignInCode(email_->text());
    }
}

// Empties the field first, so digits from the earlier code are not submitted against the new one.
void SignInScreen::resendCode() {
    code_->clear();
    controller_.sendSignInCode(email_->text());
}

}  // namespace kavro
