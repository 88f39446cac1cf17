#pragma once

#include <QStringList>
#include <QWidget>

#include "platform/channels/channel_link.h"
#include "platform/channels/channel_names.h"
#include "platform/channels/method_channel.h"
#include "shell/app/app_host.h"

namespace kavro::test {

// The host's side of the application: records what reaches its two channels and keeps the
// application's view, as the host window would.
class FakeAppHost : public AppHost {
public:
    FakeAppHost() {
        lifecycle.setMethodCallHandler([this](const MethodCall& c, const MethodResult& r) {
            calls << "lifecycle:" + c.method;
            r.success();
        });
        importChannel.setMethodCallHandler([this](const MethodCall& c, const MethodResult& r) {
            calls << "import:" + c.method;
            r.success(QVariantList{});
        });
    }
    ~FakeAppHost() override { delete content; }

    ChannelMessenger& messenger() override { return link.appSide(); }
    void setContentWidget(QWidget* widget) override { content = widget; }

    ChannelLink link;
    MethodChannel lifecycle{kLifecycleChannel, link.hostSide()};
    MethodChannel importChannel{kImportChannel, link.hostSide()};
    QStringList calls;
    QWidget* content = nullptr;
};

}  // namespace kavro::test
