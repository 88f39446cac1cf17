/*
 * Answers the host's close requests and reports whether open editors need protection. A request is
 * acknowledged at once; the most recent editor's check then decides, and the verdict goes out as a
 * call of its own. answering_ stays set from the request to the verdict, which keeps it to one
 * check at a time.
 */
#include "shell/lifecycle/lifecycle_client.h"

#include <QPointer>
#include <algorithm>

#include "platform/channels/channel_names.h"
#include "shell/lifecycle/open_editors.h"

namespace kavro {

LifecycleClient::LifecycleClient(ChannelMessenger& messenger, OpenEditors& editors, QObject* parent)
    : QObject(parent), channel_(kLifecycleChannel, messenger), editors_(editors) {}

void LifecycleClient::registerLifecycleChannel() {
    channel_.setMethodCallHandler(
        [this](const MethodCall& call, const MethodResult& result) { onLifecycleCall(call, result); });
}

void LifecycleClient::isAnyEditorProtected() {
    const QList<EditorProtectionState> states = editors_.protectionStates();
    // With no editor open the list is empty and the flag sent is false.
    protectWindowClose(std::any_of(states.begin(), states.end(), editorNeedsCloseProtection));
}

void LifecycleClient::protectWindowClose(bool protect) {
    // Nobody waits for the answer: a host that cannot take the flag changes nothing here.
    channel_.invokeMethod("protect", protect);
}

void LifecycleClient::onLifecycleCall(const MethodCall& call, const MethodResult& result) {
    result.success();
    // A request that comes during a check starts no second one; the verdict of the running check
    // serves both.
    if (call.method != "requestClose" || answering_) return;
    // Set before the check starts, because an editor may answer from inside checkEditorCanClose
    // and answerClose ignores answers while this is false.
    answering_ = true;
    EditorCloseCheck* editor = editors_.mostRecentEditor();
    if (!editor) {
        answerClose(true);
        return;
    }
    // The user may answer after this client is destroyed; the pointer is null by then and the
    // answer is dropped.
    QPointer<LifecycleClient> self(this);
    try {
        editor->checkEditorCanClose([self](bool canClose) {
            if (self) self->answerClose(canClose);
        });
    } catch (const std::exception&) {
        // A failed check cannot vouch for the user's work, so the window stays open.
        answerClose(false);
    }
}

void LifecycleClient::answerClose(bool canClose) {
    // Lets only the first answer through, for example when an editor answers and then throws.
    if (!answering_) return;
    channel_.invokeMethod(canClose ? "allowClose" : "closeHandled");
    answering_ = false;
}

}  // namespace kavro
