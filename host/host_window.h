#pragma once

#include <QWidget>
#include <memory>

#include "platform/channels/channel_link.h"
#include "platform/channels/method_channel.h"
#include "shell/app/app_host.h"

class QVBoxLayout;

namespace kavro {

class ImportBridge;

// The main window "Kavro". The application decides whether it may close: while the lifecycle
// channel is attached, a close request becomes "requestClose" (sent once until the application
// answers) and the window only closes after "allowClose". The application's "protect" flag
// decides whether the desktop session may end.
class HostWindow : public QWidget, public AppHost {
    Q_OBJECT
public:
    // The window talks on the link's host side and gives the application the other side.
    HostWindow(ChannelLink& link, ImportBridge& importBridge);
    ~HostWindow() override;

    // Opens the import and lifecycle channels; the application may then be started.
    void attachChannels();
    void detachChannels();

    // AppHost
    ChannelMessenger& messenger() override { return link_.appSide(); }
    void setContentWidget(QWidget* content) override;

    // Whether the desktop session may end now (false while the application protects its work).
    bool answerEndSession() const { return !closeProtected_; }

    bool closeProtected() const { return closeProtected_; }
    bool closeAllowed() const { return closeAllowed_; }
    bool closeRequestPending() const { return closeRequestPending_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void lifecycleHandler(const MethodCall& call, const MethodResult& result);

    ChannelLink& link_;
    ImportBridge& importBridge_;
    std::unique_ptr<MethodChannel> lifecycleChannel_;
    QVBoxLayout* layout_;
    bool closeProtected_ = false;
    bool closeAllowed_ = false;
    bool closeRequestPending_ = false;
};

}  // namespace kavro
