#pragma once

#include "platform/channels/channel_messenger.h"

namespace kavro {

// A named channel on one side of the link. Destroying it removes its handler.
class MethodChannel {
public:
    MethodChannel(QString name, ChannelMessenger& messenger);
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const QString& name() const { return name_; }

    // Without onReply the call is sent and nobody waits for its answer.
    void invokeMethod(const QString& method, QVariant arguments = {}, ReplyHandler onReply = {});
    void setMethodCallHandler(MethodCallHandler handler);

private:
    QString name_;
    ChannelMessenger& messenger_;
    bool hasHandler_ = false;
};

}  // namespace kavro
