#pragma once

#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include "platform/channels/channel_link.h"
#include "platform/channels/channel_names.h"
#include "shell/app/app_host.h"

namespace kavro::testing {

// The host's side: records what reaches it and keeps the application's view.
class FakeHost : public AppHost {
public:
    FakeHost() {
        lifecycle.setMethodCallHandler([this](const MethodCall& c, const MethodResult& r) {
            calls << "lifecycle:" + c.method;
            r.success();
        });
        import.setMethodCallHandler([this](const MethodCall& c, const MethodResult& r) {
            calls << "import:" + c.method;
        r.success(QVariantList{});
    });
} ~FakeHost() override {
    delete content;
}

ChannelMessenger& messenger() override { return link.appSide(); }
void setContentWidget(QWidget* widget) override { content = widget; }

ChannelLink link;
MethodChannel lifecycle{kLifecycleChannel, link.hostSide()};
MethodChannel import{kImportChannel, link.hostSide()};
QStringList calls;
QWidget* content = nullptr;
};  // namespace kavro::testing

}  // namespace kavro::testing
