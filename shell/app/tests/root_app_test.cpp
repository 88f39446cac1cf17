/*
 * Drives RootApp with a scripted sign-in source and placeholder screens, then reads the outcome
 * from the navigator: the top widget's object name or label text, the stack depth and the key. The
 * fake source holds the session state and emits the signals RootApp reacts to, so a test sets up
 * that state, sends an event and looks at what is on top. The last test exercises Navigator alone.
 */
#include "shell/app/root_app.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include "shell/app/navigator.h"
#include "shell/app/root_auth_source.h"
#include "shell/app/root_screens.h"

namespace kavro {
namespace {

class FakeAuth : public RootAuthSource {
public:
    QString currentUserId() const override { return user; }
    bool isPasswordFlowOpen() const override { return passwordFlowOpen; }
    void resetAuthForm() override { ++resets; }

    // Stores the user before emitting, so a slot that asks currentUserId() during the signal
    // already gets the new one.
    void event(const QString& sessionUser, bool signedOut = false) {
        user = sessionUser;
        emit authStateChanged(sessionUser, signedOut);
    }

    QString user;
    bool passwordFlowOpen = false;
    int resets = 0;
};

QString topName(RootApp& root) { return root.navigator().top()->objectName(); }

// Gives an empty string when the top widget is not a QLabel, so the comparison fails instead of
// dereferencing null.
QString topText(RootApp& root) {
    auto* label = qobject_cast<QLabel*>(root.navigator().top());
    return label ? label->text() : QString();
}

class RootAppTest : public ::testing::Test {
protected:
    FakeAuth auth;
    PlaceholderScreens screens;
};

TEST_F(RootAppTest, WithoutConfigurationShowsOnlyTheNotice) {
    RootApp root(false, &auth, screens);
    EXPECT_EQ(topText(root), "Kavro — configuration de connexion absente.");
    auth.event("user-1");
    EXPECT_EQ(topText(root), "Kavro — configuration de connexion absente.");
}

TEST_F(RootAppTest, SignInUntilSignedInThenTheHomeOfThatUser) {
    RootApp root(true, &auth, screens);
    EXPECT_EQ(topName(root), "signInScreen");
    EXPECT_EQ(root.navigator().key(), "authentication");
    auth.event("user-1");
    EXPECT_EQ(topName(root), "home:user-1");
    EXPECT_EQ(root.navigator().key(), "user-1");
}

TEST_F(RootAppTest, SignedInUserAtStartGoesStraightHome) {
    // Set without an event, so the home can only come from what RootApp reads while it is
    // constructed.
    auth.user = "user-7";
    RootApp root(true, &auth, screens);
    EXPECT_EQ(topName(root), "home:user-7");
}

TEST_F(RootAppTest, SignOutDiscardsEveryScreenAndResetsTheForm) {
    RootApp root(true, &auth, screens);
    auth.event("user-1");
    QPointer<QWidget> editor = new QLabel("éditeur");
    root.navigator().push(editor);
    EXPECT_EQ(root.navigator().depth(), 2);
    auth.event("", true);
    EXPECT_EQ(root.navigator().depth(), 1);
    EXPECT_EQ(topName(root), "signInScreen");
    EXPECT_EQ(auth.resets, 1);
}

TEST_F(RootAppTest, ChangeOfUserDiscardsThePreviousNavigation) {
    RootApp root(true, &auth, screens);
    auth.event("user-1");
    root.navigator().push(new QLabel("éditeur"));
    auth.event("user-1");  // a token refresh of the same user keeps the stack
    EXPECT_EQ(root.navigator().depth(), 2);
    auth.event("user-2");
    EXPECT_EQ(root.navigator().depth(), 1);
    EXPECT_EQ(topName(root), "home:user-2");
}

TEST_F(RootAppTest, OpenPasswordFlowKeepsTheSignInScreen) {
    RootApp root(true, &auth, screens);
    auth.passwordFlowOpen = true;
    auth.event("user-1");
    EXPECT_EQ(topName(root), "signInScreen");
    auth.passwordFlowOpen = false;
    // No second sign-in event is sent: the form's own signal must make RootApp look at the waiting
    // session again.
    emit auth.formChanged();
    EXPECT_EQ(topName(root), "home:user-1");
}

TEST_F(RootAppTest, WithoutAuthenticationClientNobodyIsSignedIn) {
    RootApp root(true, nullptr, screens);
    EXPECT_EQ(topName(root), "signInScreen");
}

TEST(Navigator, PopKeepsTheHome) {
    Navigator navigator;
    navigator.resetTo("k", [] { return new QLabel("home"); });
    navigator.push(new QLabel("page"));
    navigator.pop();
    // The depth goes 1, 2, 1 and stays at 1, because the second pop finds only the home.
    navigator.pop();
    EXPECT_EQ(navigator.depth(), 1);
}

}  // namespace
}  // namespace kavro
