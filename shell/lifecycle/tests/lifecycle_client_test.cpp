/*
 * Connects a LifecycleClient to a recording host through an in-memory link and checks the messages
 * that reach the host. A test sets up the fake editors, sends a request or reports protection,
 * lets the events run and then compares the list of sent calls. The last test checks the
 * protection rule alone, without a channel.
 */
#include "shell/lifecycle/lifecycle_client.h"

#include <gtest/gtest.h>

#include "platform/channels/channel_link.h"
#include "platform/channels/channel_names.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"
#include "shell/lifecycle/tests/fake_open_editors.h"

KAVRO_QT_TEST_APPLICATION(QCoreApplication);

namespace kavro {
namespace {

using namespace testing;

class LifecycleClientTest : public ::testing::Test {
protected:
    // The host's handler is in place before the client registers, so no call from the client can
    // go unrecorded.
    void SetUp() override {
        host.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
            // A call with an argument is noted as "protect:true", one without as its bare name,
            // such as "allowClose".
            sent << (call.arguments.isValid() ? call.method + ":" + call.arguments.toString() : call.method);
            result.success();
        });
        client.registerLifecycleChannel();
    }

    void requestClose() {
        host.invokeMethod("requestClose");
        // Messages travel through the event loop, so nothing has arrived until it has run.
        processPendingEvents();
    }

    // Declared first, since the host channel and the client are both built on its two ends and
    // must be gone before it is.
    ChannelLink link;
    MethodChannel host{kLifecycleChannel, link.hostSide()};
    FakeOpenEditors editors;
    LifecycleClient client{link.appSide(), editors};
    QStringList sent;
};

TEST_F(LifecycleClientTest, WithoutEditorCloseIsAllowedAtOnce) {
    requestClose();
    EXPECT_EQ(sent, QStringList{"allowClose"});
}

TEST_F(LifecycleClientTest, OneRequestIsAnsweredAtATime) {
    FakeEditor editor;
    editors.editor = &editor;
    requestClose();
    requestClose();  // arrives while the user is still being asked
    // Both requests arrived but only the first reached the editor, and the host has no verdict
    // yet.
    EXPECT_EQ(editor.checks, 1);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(client.answeringClose());

    editor.answer(false);
    processPendingEvents();
    EXPECT_EQ(sent, QStringList{"closeHandled"});
    EXPECT_FALSE(client.answeringClose());

    // The refusal ended the first round, so a new request is checked again instead of being
    // ignored.
    requestClose();
    editor.answer(true);
    processPendingEvents();
    EXPECT_EQ(sent, (QStringList{"closeHandled", "allowClose"}));
}

TEST_F(LifecycleClientTest, FailingCheckKeepsTheWindowOpen) {
    FakeEditor editor;
    // The fake throws instead of keeping the callback, so the verdict can only come from the
    // client's own handling of the failure.
    editor.throws = true;
    editors.editor = &editor;
    requestClose();
    EXPECT_EQ(sent, QStringList{"closeHandled"});
    // Had the flag stayed set, every later close request would be ignored.
    EXPECT_FALSE(client.answeringClose());
}

TEST_F(LifecycleClientTest, OtherMethodsAreIgnored) {
    // A name the client itself sends; coming from the host it starts nothing.
    host.invokeMethod("allowClose");
    host.invokeMethod("pending");
    processPendingEvents();
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(LifecycleClientTest, ProtectFollowsTheOpenEditors) {
    // No editors are listed yet, which gives the first "protect:false".
    client.isAnyEditorProtected();
    EditorProtectionState saved;
    EditorProtectionState exporting;
    exporting.exporting = true;
    // One editor in need is enough, whatever its place in the list.
    editors.states = {saved, exporting};
    client.isAnyEditorProtected();
    editors.states = {saved};
    client.isAnyEditorProtected();
    processPendingEvents();
    EXPECT_EQ(sent, (QStringList{"protect:false", "protect:true", "protect:false"}));
}

TEST(EditorCloseProtection, NeedsProtectionWhileWorkCouldBeLost) {
    struct Case {
        EditorProtectionState state;
        bool expected;
    };
    // The first rows set one flag each, to show that it suffices alone; the rows with counters
    // show that both the unsynced flag and a difference between them are needed.
    const std::vector<Case> cases = {
        {{}, false},
        {{.exporting = true}, true},
        {{.busy = true}, true},
        {{.sessionBusy = true}, true},
        {{.unsynced = true, .lastSavedChangeCounter = 3, .changeCounter = 4}, true},
        // Unsynced but every change was saved: the local copy holds it all.
        {{.unsynced = true, .lastSavedChangeCounter = 4, .changeCounter = 4}, false},
        // Changes counted but synchronised.
        {{.unsynced = false, .lastSavedChangeCounter = 3, .changeCounter = 4}, false},
    };
    // The message gives the row counted from 0, so "case 4" is the unsynced row with 3 against 4.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(editorNeedsCloseProtection(cases[i].state), cases[i].expected) << "case " << i;
}

}  // namespace
}  // namespace kavro
