/*
 * Carries calls from one endpoint to the other and replies back, each step queued on the object
 * that receives it. send() wraps the reply handler and queues deliver() on the peer, which looks
 * up the channel's handler and gives it a MethodResult; an answer goes through the wrapper to the
 * sender. ChannelLink owns both ends and joins them.
 */
#include "platform/channels/channel_link.h"

namespace kavro {

void ChannelEndpoint::send(const QString& channel, const MethodCall& call, ReplyHandler onReply) {
    // The reply travels back through the sender, so it is dropped if the sender is gone.
    QPointer<ChannelEndpoint> self(this);
    ReplyHandler queuedReply;
    if (onReply) {
        queuedReply = [self, onReply](const MethodReply& reply) {
            if (!self) return;
            QMetaObject::invokeMethod(
                self.data(),
                [self, onReply, reply] {
                    if (self) onReply(reply);
                },
                Qt::QueuedConnection);
        };
    }
    QPointer<ChannelEndpoint> target = peer_;
    if (!target) {
        // Even this answer is queued, so onReply never runs inside send().
        if (queuedReply) queuedReply(MethodReply::notImplemented());
        return;
    }
    QMetaObject::invokeMethod(
        target.data(),
        [target, channel, call, queuedReply] {
            if (target) target->deliver(channel, call, queuedReply);
        },
        Qt::QueuedConnection);
}

void ChannelEndpoint::setHandler(const QString& channel, MethodCallHandler handler) {
    if (handler)
        handlers_.insert(channel, std::move(handler));
    else
        handlers_.remove(channel);
}

void ChannelEndpoint::deliver(const QString& channel, const MethodCall& call, ReplyHandler onReply) {
    const auto found = handlers_.constFind(channel);
    if (found == handlers_.constEnd()) {
        if (onReply) onReply(MethodReply::notImplemented());
        return;
    }
    // Copy: the handler may replace itself while it runs.
    const MethodCallHandler handler = found.value();
    // When no reply is awaited, the handler still gets a result it can answer; the answer goes
    // nowhere.
    handler(call, MethodResult(onReply ? onReply : [](const MethodReply&) {}));
}

ChannelLink::ChannelLink(QObject* parent)
    : QObject(parent), host_(new ChannelEndpoint), app_(new ChannelEndpoint) {
    host_->setParent(this);
    app_->setParent(this);
    // peer_ is a QPointer, so it turns null once the other end is destroyed.
    host_->peer_ = app_;
    app_->peer_ = host_;
}

}  // namespace kavro
