#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "platform/channels/channel_messenger.h"

namespace kavro {

class ChannelLink;

// One end of a ChannelLink.
class ChannelEndpoint : public QObject, public ChannelMessenger {
    Q_OBJECT
public:
    void send(const QString& channel, const MethodCall& call, ReplyHandler onReply) override;
    void setHandler(const QString& channel, MethodCallHandler handler) override;

private:
    friend class ChannelLink;
    ChannelEndpoint() = default;

    void deliver(const QString& channel, const MethodCall& call, ReplyHandler onReply);

    QPointer<ChannelEndpoint> peer_;
    QHash<QString, MethodCallHandler> handlers_;
};

// The in-process connection between the host (one end) and the application (the other end).
// Messages are queued on the thread that owns the link, so a handler never runs inside send().
class ChannelLink : public QObject {
    Q_OBJECT
public:
    explicit ChannelLink(QObject* parent = nullptr);

    ChannelEndpoint& hostSide() { return *host_; }
    ChannelEndpoint& appSide() { return *app_; }

private:
    ChannelEndpoint* host_;
    ChannelEndpoint* app_;
};

}  // namespace kavro
