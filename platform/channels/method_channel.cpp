/*
 * Ties one channel name to a messenger held by reference, which must outlive this object.
 */
#include "platform/channels/method_channel.h"

namespace kavro {

MethodChannel::MethodChannel(QString name, ChannelMessenger& messenger)
    : name_(std::move(name)), messenger_(messenger) {}

MethodChannel::~MethodChannel() {
    // A channel that only sends leaves alone a handler set elsewhere for the same name.
    if (hasHandler_) messenger_.setHandler(name_, nullptr);
}

void MethodChannel::invokeMethod(const QString& method, QVariant arguments, ReplyHandler onReply) {
    messenger_.send(name_, MethodCall{method, std::move(arguments)}, std::move(onReply));
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    // Read before the move below, which may empty the handler.
    hasHandler_ = static_cast<bool>(handler);
    messenger_.setHandler(name_, std::move(handler));
}

}  // namespace kavro
