#pragma once

#include <QObject>

#include "platform/channels/method_channel.h"

namespace kavro {

class OpenEditors;

// The application's side of the lifecycle channel: answers the host's "requestClose" after the
// most recent editor's close check, and keeps the host's "protect" flag up to date.
class LifecycleClient : public QObject {
    Q_OBJECT
public:
    LifecycleClient(ChannelMessenger& messenger, OpenEditors& editors, QObject* parent = nullptr);

    void registerLifecycleChannel();
    // Sends "protect" with whether any open editor needs protection; call it on every change of
    // an editor and when one closes.
    void isAnyEditorProtected();
    void protectWindowClose(bool protect);

    bool answeringClose() const { return answering_; }

private:
    void onLifecycleCall(const MethodCall& call, const MethodResult& result);
    void answerClose(bool canClose);

    MethodChannel channel_;
    OpenEditors& editors_;
    bool answering_ = false;
};

}  // namespace kavro
