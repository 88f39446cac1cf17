#pragma once

#include <functional>

#include "platform/channels/method_call.h"
#include "platform/channels/method_result.h"

namespace kavro {

using MethodCallHandler = std::function<void(const MethodCall&, const MethodResult&)>;

// One side of the connection between host and application. A message sent on a channel reaches
// the handler that the other side installed for that channel name; the reply comes back to the
// sender's reply handler. Both are delivered later, on the UI thread, never inside the call.
// This is the interface handed across the boundary of the application library.
class ChannelMessenger {
public:
    virtual ~ChannelMessenger() = default;

    // A null onReply means no reply is awaited.
    virtual void send(const QString& channel, const MethodCall& call, ReplyHandler onReply) = 0;
    // A null handler removes the channel's handler; calls then answer "not implemented".
    virtual void setHandler(const QString& channel, MethodCallHandler handler) = 0;
};

}  // namespace kavro
