/*
 * Types and clicks through the sign-in screen against a test backend and checks both the visible
 * texts and the state of the form behind them. A submit either stops at once with field errors or
 * makes the form busy until the backend answers; the tests tell the two apart by checking right
 * after the click or after a wait. A successful code leads to a signed-in user or to choosing a
 * password, depending on the intent. Codes are read from the test backend, so no mail is involved.
 */
#include "shell/screens/sign_in_screen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "shell/screens/password_field.h"
#include "shell/screens/tests/backend_screen_rig.h"

namespace kavro {
namespace {

using testing::waitUntil;

// Closed dialogs can remain children of the screen, so being a child is not enough: only a visible
// one counts.
QDialog* visibleDialog(QWidget* screen) {
    for (QDialog* dialog : screen->findChildren<QDialog*>())
        if (dialog->isVisible()) return dialog;
    return nullptr;
}

QPushButton* buttonOf(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Joins the texts with "|", so comparing the result with a single message also proves that no
// second error is showing. The test uses isHidden(), which reflects whether the label itself was
// hidden and not whether its window is on screen.
QString errorsOf(QWidget* screen) {
    QStringList shown;
    for (QLabel* line : screen->findChildren<QLabel*>("fieldError"))
        if (!line->isHidden()) shown << line->text();
    return shown.join("|");
}

// The screen is built on the form owned by the rig. The rig is declared first, so it exists before
// the screen and is destroyed after it.
class SignInScreenTest : public ::testing::Test {
protected:
    SignInScreenTest() : screen(*rig.form) {
        screen.resize(900, 800);
        screen.show();
    }

    bool idle() {
        return waitUntil([&] { return !rig.form->busy(); });
    }
    // An ASSERT in a helper ends the helper and not the test that called it; a timeout here is
    // recorded as a failure while the test goes on.
    void chooseSegment(QPushButton* segment) {
        segment->click();
        ASSERT_TRUE(idle());
    }

    test::BackendScreenRig rig;
    SignInScreen screen;
};

TEST_F(SignInScreenTest, SignsInWithAnEmailCode) {
    EXPECT_EQ(screen.title()->text(), "BIENVENUE");
    EXPECT_EQ(screen.mainButton()->text(), "Recevoir mon code");
    EXPECT_TRUE(screen.otpSegment()->isChecked());
    QTest::keyClicks(screen.emailField(), testing::kDemoEmail);
    screen.mainButton()->click();
    // Read without a wait: the waiting label and the locked field must be in place as soon as the
    // click returns.
    EXPECT_EQ(screen.mainButton()->text(), "Veuillez patienter…");
    EXPECT_FALSE(screen.emailField()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return rig.form->step() == AuthStep::code; }));
    // The step and the busy state are separate, so the fields are checked only once both have
    // settled.
    ASSERT_TRUE(idle());
    EXPECT_TRUE(screen.emailField()->isReadOnly());
    EXPECT_TRUE(screen.codeField()->isVisible());
    EXPECT_EQ(screen.mainButton()->text(), "Vérifier le code");
    // Only the start is compared, because a countdown follows it.
    EXPECT_TRUE(screen.resendButton()->text().startsWith("Renvoyer dans "));
    EXPECT_FALSE(screen.resendButton()->isEnabled());

    // The test backend keeps the last code it issued for an address, which replaces reading the
    // mail.
    QTest::keyClicks(screen.codeField(), rig.backend->lastCodeFor(testing::kDemoEmail));
    QTest::keyClick(screen.codeField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return rig.client->currentUserId().has_value(); }));
    EXPECT_TRUE(screen.codeField()->text().isEmpty());
}

TEST_F(SignInScreenTest, ACodeTakesOnlyDigitsAndFiveAreRefusedBeforeAnyCall) {
    QTest::keyClicks(screen.emailField(), testing::kDemoEmail);
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return rig.form->step() == AuthStep::code && !rig.form->busy(); }));
    // The field drops the letters while typing: "12ab345" leaves "12345", one digit short of the
    // six required.
    QTest::keyClicks(screen.codeField(), "12ab345");
    EXPECT_EQ(screen.codeField()->text(), "12345");
    screen.mainButton()->click();
    // Checked straight after the click: a request would have made the form busy, so the refusal
    // came from the local check.
    EXPECT_FALSE(rig.form->busy());
    EXPECT_EQ(errorsOf(&screen), "Saisissez les 6 chiffres du code.");

    // Going back keeps the code intent and unlocks the address, but empties the code.
    screen.changeAddressButton()->click();
    ASSERT_TRUE(idle());
    EXPECT_EQ(rig.form->step(), AuthStep::credentials);
    EXPECT_EQ(rig.form->intent(), AuthIntent::otp);
    EXPECT_FALSE(screen.emailField()->isReadOnly());
    EXPECT_TRUE(screen.codeField()->text().isEmpty());
}

TEST_F(SignInScreenTest, AnAddressOutsideTheRuleIsRefusedOnSubmit) {
    QTest::keyClicks(screen.emailField(), "pas-une-adresse");
    EXPECT_EQ(errorsOf(&screen), "");  // nothing is checked before the user submits
    // The refusal appears as a field error with the form not busy, so no request was started for
    // this address.
    screen.mainButton()->click();
    EXPECT_EQ(errorsOf(&screen), "Indiquez votre e-mail Molvane.");
    EXPECT_FALSE(rig.form->busy());
}

TEST_F(SignInScreenTest, AnUnknownAddressShowsTheRefusal) {
    QTest::keyClicks(screen.emailField(), "stranger@example.com");
    screen.mainButton()->click();
    ASSERT_TRUE(idle());
    // This refusal is read from message(), the line for the form as a whole, and not from the
    // errors under the fields.
    EXPECT_EQ(screen.message()->text(),
              "Utilisez votre e-mail Molvane ou celui validé pour votre workspace.");
    EXPECT_TRUE(screen.message()->isVisible());
}

// The backend's refusals reach the screen as their messages, and the form stays usable.
TEST_F(SignInScreenTest, AWrongCodeShowsItsRefusal) {
    QTest::keyClicks(screen.emailField(), testing::kDemoEmail);
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return rig.form->step() == AuthStep::code && !rig.form->busy(); }));
    const QString code = rig.backend->lastCodeFor(testing::kDemoEmail);
    // Picks a code that is sure to be wrong: "000000", unless that is the issued one, in which
    // case "111111" is typed.
    QTest::keyClicks(screen.codeField(), code == "000000" ? "111111" : "000000");
    screen.mainButton()->click();
    ASSERT_TRUE(idle());
    EXPECT_EQ(screen.message()->text(),
              "Code invalide ou expiré. Vérifiez le code ou demandez-en un nouveau.");
    EXPECT_EQ(rig.form->step(), AuthStep::code);
    EXPECT_FALSE(rig.client->currentUserId().has_value());
}

TEST_F(SignInScreenTest, AnUnreachableBackendIsNamedForEachMethod) {
    // Destroys the backend before anything is sent, so both submits below meet a server that is
    // gone.
    rig.backend.reset();
    QTest::keyClicks(screen.emailField(), testing::kDemoEmail);
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !rig.form->busy(); }, 20000));
    EXPECT_EQ(screen.message()->text(), "Envoi indisponible. Vérifiez votre réseau puis réessayez.");

    // The address is not typed again after the switch. The second submit gets as far as the
    // network message, so the entry has carried over.
    chooseSegment(screen.passwordSegment());
    QTest::keyClicks(screen.passwordField()->edit(), testing::kDemoPassword);
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !rig.form->busy(); }, 20000));
    EXPECT_EQ(screen.message()->text(), "Connexion indisponible. Vérifiez votre réseau.");
}

TEST_F(SignInScreenTest, SignsInWithThePassword) {
    chooseSegment(screen.passwordSegment());
    EXPECT_EQ(screen.subtitle()->text(), "Connectez-vous avec vos identifiants Molvane habituels.");
    EXPECT_EQ(screen.mainButton()->text(), "Se connecter");
    QTest::keyClicks(screen.emailField(), testing::kDemoEmail);
    // The first submit leaves the password out on purpose and must stop at its field error; the
    // second one, sent with Return, goes through.
    screen.mainButton()->click();
    EXPECT_EQ(errorsOf(&screen), "Indiquez votre mot de passe.");
    QTest::keyClicks(screen.passwordField()->edit(), testing::kDemoPassword);
    QTest::keyClick(screen.passwordField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return rig.client->currentUserId().has_value(); }));
}

TEST_F(SignInScreenTest, AWrongPasswordOpensTheHelpAndOtpSwitchesToTheCodeFlow) {
    chooseSegment(screen.passwordSegment());
    QTest::keyClicks(screen.emailField(), testing::kDemoEmail);
    QTest::keyClicks(screen.passwordField()->edit(), "mauvais-mot-de-passe");
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return visibleDialog(&screen) != nullptr; }));
    EXPECT_EQ(screen.message()->text(), "Le mot de passe saisi est incorrect.");
    QDialog* help = visibleDialog(&screen);
    // Before sign-in the backend tells nobody whether an address has a password: general advice.
    EXPECT_EQ(help->windowTitle(), "Créer ou réinitialiser");
    // The refused password is wiped, so the next try starts from an empty field.
    EXPECT_TRUE(screen.passwordField()->text().isEmpty());
    buttonOf(help, "Connexion OTP")->click();
    // The button's effect is awaited on the form, and the segment and the password field are then
    // checked to follow the new intent.
    ASSERT_TRUE(waitUntil([&] { return rig.form->intent() == AuthIntent::otp; }));
    EXPECT_TRUE(screen.otpSegment()->isChecked());
    EXPECT_FALSE(screen.passwordField()->isVisible());
}

// A member without a password gets the advice anyone gets, so the dialog does not tell a stranger
// which addresses have no password; it still leads to the code flow that sets one.
TEST_F(SignInScreenTest, AMemberWithoutPasswordGetsTheGeneralAdviceLeadingToTheCodeFlow) {
    chooseSegment(screen.passwordSegment());
    QTest::keyClicks(screen.emailField(), test::kNewMember);
    QTest::keyClicks(screen.passwordField()->edit(), "n-importe-quoi");
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return visibleDialog(&screen) != nullptr; }));
    QDialog* help = visibleDialog(&screen);
    EXPECT_EQ(help->windowTitle(), "Créer ou réinitialiser");
    buttonOf(help, "Continuer")->click();
    // "Continuer" leads to the reset flow, unlike "Connexion OTP", which leads to a plain code
    // sign-in. In this flow the segments give way to a button back to sign-in.
    ASSERT_TRUE(waitUntil([&] { return rig.form->intent() == AuthIntent::resetPassword; }));
    EXPECT_FALSE(screen.otpSegment()->isVisible());
    EXPECT_TRUE(screen.backToSignInButton()->isVisible());
}

// Walks the whole flow in order: the address, the code, then the new password, with the form
// waiting on the backend between the steps.
TEST_F(SignInScreenTest, CreatesAPasswordAfterTheCode) {
    screen.createPasswordButton()->click();
    ASSERT_TRUE(idle());
    QTest::keyClicks(screen.emailField(), test::kNewMember);
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return rig.form->step() == AuthStep::code && !rig.form->busy(); }));
    QTest::keyClicks(screen.codeField(), rig.backend->lastCodeFor(test::kNewMember));
    screen.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return rig.form->step() == AuthStep::newPassword && !rig.form->busy(); }));
    EXPECT_EQ(screen.title()->text(), "VOTRE MOT DE PASSE");
    EXPECT_FALSE(screen.emailField()->isVisible());
    EXPECT_TRUE(screen.confirmationField()->isVisible());

    QTest::keyClicks(screen.passwordField()->edit(), "court");
    screen.mainButton()->click();
    // "court" has 5 characters, under the minimum of 8. The check uses contains because the empty
    // confirmation may add an error of its own.
    EXPECT_TRUE(errorsOf(&screen).contains("Utilisez au moins 8 caractères."));
    // keyClicks adds to what the field holds, so it must be emptied before the next entry; the
    // same goes for the confirmation below.
    screen.passwordField()->clear();
    QTest::keyClicks(screen.passwordField()->edit(), "un-long-mot-de-passe");
    QTest::keyClicks(screen.confirmationField()->edit(), "un-autre-mot-de-passe");
    screen.mainButton()->click();
    // Both entries are long enough here, so the mismatch is the single error left.
    EXPECT_EQ(errorsOf(&screen), "Les mots de passe ne correspondent pas.");
    screen.confirmationField()->clear();
    QTest::keyClicks(screen.confirmationField()->edit(), "un-long-mot-de-passe");
    screen.mainButton()->click();
    // Waits for the password step to be left without fixing which step follows.
    ASSERT_TRUE(waitUntil([&] { return rig.form->step() != AuthStep::newPassword && !rig.form->busy(); }));
    EXPECT_TRUE(screen.passwordField()->text().isEmpty());
    EXPECT_EQ(rig.form->message(), std::nullopt);
}

TEST_F(SignInScreenTest, ThePasswordToggleShowsAndHides) {
    chooseSegment(screen.passwordSegment());
    QAction* toggle = screen.passwordField()->visibilityToggle();
    // The tooltip names what the next click will do, so it reads "Afficher" while the password is
    // hidden.
    EXPECT_EQ(toggle->toolTip(), "Afficher");
    EXPECT_EQ(screen.passwordField()->edit()->echoMode(), QLineEdit::Password);
    toggle->trigger();
    EXPECT_EQ(toggle->toolTip(), "Masquer");
    EXPECT_EQ(screen.passwordField()->edit()->echoMode(), QLineEdit::Normal);
}

}  // namespace
}  // namespace kavro
