/*
 * Shows the application's content and lets the application decide about closing, over a lifecycle
 * channel. A close request is held back and sent on as requestClose; allowClose answers it by
 * closing the window, while closeHandled only clears the way for the next request. While the
 * lifecycle channel is not attached, the window closes directly.
 */
#include "host/host_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "host/import_bridge.h"
#include "platform/channels/channel_names.h"

namespace kavro {

HostWindow::HostWindow(ChannelLink& link, ImportBridge& importBridge)
    : link_(link), importBridge_(importBridge), layout_(new QVBoxLayout(this)) {
    setWindowTitle("Kavro");
    layout_->setContentsMargins(0, 0, 0, 0);
    // Logical pixels: Qt scales them by the screen's device pixel ratio.
    move(10, 10);
    resize(1280, 720);
}

// The import bridge was handed this window, so it is detached before the window is gone.
HostWindow::~HostWindow() { detachChannels(); }

void HostWindow::attachChannels() {
    importBridge_.attachImportChannel(link_.hostSide(), this);
    lifecycleChannel_ = std::make_unique<MethodChannel>(kLifecycleChannel, link_.hostSide());
    lifecycleChannel_->setMethodCallHandler(
        [this](const MethodCall& call, const MethodResult& result) { lifecycleHandler(call, result); });
}

void HostWindow::detachChannels() {
    importBridge_.detachImportChannel();
    lifecycleChannel_.reset();
}

void HostWindow::setContentWidget(QWidget* content) {
    layout_->addWidget(content);
    content->setFocus();
    // The window appears once the application's first view exists, never empty.
    QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (!lifecycleChannel_ || closeAllowed_) {
        event->accept();
        return;
    }
    event->ignore();
    if (closeRequestPending_) return;
    // Set before the message goes out, so further close attempts send no second one until
    // closeHandled arrives.
    closeRequestPending_ = true;
    lifecycleChannel_->invokeMethod("requestClose");
}

void HostWindow::lifecycleHandler(const MethodCall& call, const MethodResult& result) {
    if (call.method == "protect") {
        if (call.arguments.typeId() != QMetaType::Bool) {
            result.error("invalid", "Expected protection flag");
            return;
        }
        closeProtected_ = call.arguments.toBool();
        result.success();
    } else if (call.method == "allowClose") {
        closeAllowed_ = true;
        result.success();
        // Queued so that this handler has returned before the window closes; closeEvent then
        // accepts because the flag is already set.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    } else if (call.method == "closeHandled") {
        closeRequestPending_ = false;
        result.success();
    } else {
        result.notImplemented();
    }
}

}  // namespace kavro
