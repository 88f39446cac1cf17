// The whole close dialogue between the host's window and the application's lifecycle client.

#include <gtest/gtest.h>

#include <QLabel>

#include "host/host_window.h"
#include "host/import_bridge.h"
#include "platform/testing/qt_await.h"
#include "shell/lifecycle/lifecycle_client.h"
#include "shell/lifecycle/tests/fake_open_editors.h"

namespace kavro {
namespace {

using namespace testing;

// Host window and lifecycle client talk over one ChannelLink inside this process. The bridge has
// no location, so no lock or socket is involved.
class CloseDialogue : public ::testing::Test {
protected:
    CloseDialogue() {
        window.attachChannels();
        client.registerLifecycleChannel();
        editors.editor = &editor;
        window.setContentWidget(new QLabel("vue"));
        // The window shows itself only once it has content, and not at once, so the tests start
        // from a visible window.
        waitUntil([&] { return window.isVisible(); });
    }

    ChannelLink link;
    ImportBridge bridge{std::nullopt};
    HostWindow window{link, bridge};
    FakeEditor editor;
    FakeOpenEditors editors;
    LifecycleClient client{link.appSide(), editors};
};

TEST_F(CloseDialogue, WindowClosesOnlyAfterTheUserAgrees) {
    EXPECT_FALSE(window.close());
    // The close request travels through the event loop, so the editor's question is not open yet
    // when close returns.
    ASSERT_TRUE(waitUntil([&] { return editor.pending != nullptr; }));
    // More clicks while the question is open reach nobody.
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.close());
    // Delivers anything the extra clicks might have sent; without it a second check could go
    // unnoticed.
    processPendingEvents();
    EXPECT_EQ(editor.checks, 1);
    EXPECT_TRUE(window.isVisible());

    editor.answer(true);
    ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_TRUE(window.closeAllowed());
}

TEST_F(CloseDialogue, RefusalKeepsTheWindowAndTheNextClickAsksAgain) {
    window.close();
    ASSERT_TRUE(waitUntil([&] { return editor.pending != nullptr; }));
    editor.answer(false);
    // The refusal must reach the window first. While the earlier request is pending, another close
    // sends nothing and the count would stay at 1.
    ASSERT_TRUE(waitUntil([&] { return !window.closeRequestPending(); }));
    EXPECT_TRUE(window.isVisible());

    window.close();
    ASSERT_TRUE(waitUntil([&] { return editor.pending != nullptr; }));
    EXPECT_EQ(editor.checks, 2);
    editor.answer(true);
    ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
}

TEST_F(CloseDialogue, ProtectionFromTheApplicationRefusesTheEndOfSession) {
    EditorProtectionState unsaved;
    unsaved.unsynced = true;
    unsaved.changeCounter = 1;
    editors.states = {unsaved};
    // Called for its effect on the host, not its result: the window's end-of-session answer
    // changes once the new protection state has crossed the channel.
    client.isAnyEditorProtected();
    ASSERT_TRUE(waitUntil([&] { return !window.answerEndSession(); }));
    editors.states = {};
    client.isAnyEditorProtected();
    ASSERT_TRUE(waitUntil([&] { return window.answerEndSession(); }));
}

}  // namespace
}  // namespace kavro
