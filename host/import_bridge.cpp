/*
 * Decides whether this process is the first instance, then queues the import requests of later
 * starts until the application collects them. acquireSingleInstance either wins the lock or hands
 * its arguments over the socket; the winner then calls startReceiving, whose receiver passes
 * payloads to receivePayload. Accepted paths wait in pending_ until takePending on the import
 * channel empties it or the bridge ends. Queueing needs no channel, so a request that arrives
 * before the application attaches is kept.
 */
#include "host/import_bridge.h"

#include <unistd.h>

#include <QVariantMap>
#include <QWidget>

#include "platform/channels/channel_names.h"
#include "platform/instance/handoff_arguments.h"
#include "platform/instance/handoff_receiver.h"
#include "platform/instance/instance_names.h"
#include "platform/instance/private_runtime_folder.h"

namespace kavro {

std::optional<InstanceLocation> ImportBridge::userLocation() {
    const uid_t uid = ::getuid();
    const std::optional<QString> folder = privateRuntimeFolder(uid);
    if (!folder) return std::nullopt;
    return InstanceLocation{*folder, instanceKey(uid)};
}

ImportBridge::ImportBridge(std::optional<InstanceLocation> location, HandoffTiming timing)
    : location_(std::move(location)), timing_(timing) {}

// The lock goes last: a new start must not win it while this bridge's receiver still exists.
ImportBridge::~ImportBridge() {
    detachImportChannel();
    stopReceiving();
    pending_.clear();
    lock_.reset();
}

ImportBridge::Gate ImportBridge::acquireSingleInstance(const QByteArrayList& arguments) {
    if (!location_ || location_->key.isEmpty()) return GateFailed;
    const InstancePaths paths = instancePaths(location_->folder, location_->key);
    lock_ = std::make_unique<InstanceLock>(paths.lockFile);
    switch (lock_->state()) {
        case InstanceLock::State::Acquired:
            return FirstInstance;
        case InstanceLock::State::Failed:
            return GateFailed;
        case InstanceLock::State::HeldElsewhere:
            break;
    }
    // Arguments are parsed here only when another process holds the lock. The first instance
    // returns earlier and leaves its own arguments to the application.
    const std::optional<HandoffRequest> request = handoffRequestFromArguments(arguments);
    if (!request) return GateFailed;
    return sendHandoff(paths.socket, handoffFrame(handoffPayload(*request)), timing_) ? HandedOver
                                                                                      : GateFailed;
}

bool ImportBridge::startReceiving() {
    if (!location_ || !lock_ || lock_->state() != InstanceLock::State::Acquired) return false;
    stopReceiving();
    receiver_ = new HandoffReceiver([this](const QByteArray& payload) { return receivePayload(payload); });
    return receiver_->listen(instancePaths(location_->folder, location_->key).socket);
}

// receiver_ is null before the delete runs, so a repeated call, such as the destructor's, deletes
// null and does nothing.
void ImportBridge::stopReceiving() { delete std::exchange(receiver_, nullptr); }

void ImportBridge::attachImportChannel(ChannelMessenger& messenger, QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    importChannel_ = std::make_unique<MethodChannel>(kImportChannel, messenger);
    importChannel_->setMethodCallHandler(
        [this](const MethodCall& call, const MethodResult& result) { importHandler(call, result); });
}

void ImportBridge::detachImportChannel() {
    importChannel_.reset();
    mainWindow_.clear();
}

bool ImportBridge::receivePayload(const QByteArray& payload) {
    // The limit is tested before parsing, so with 64 entries queued even a payload without a path
    // is refused and the window is not raised.
    if (pending_.size() >= kMaxQueuedImports) return false;
    const std::optional<HandoffRequest> request = parseHandoffPayload(payload);
    if (!request) return false;
    if (!request->path.isEmpty()) {
        pending_.append({QString::fromUtf8(request->path), QString::fromUtf8(request->request)});
        if (importChannel_) importChannel_->invokeMethod("pending");
    }
    raiseMainWindow();
    return true;
}

void ImportBridge::importHandler(const MethodCall& call, const MethodResult& result) {
    if (call.method != "takePending") {
        result.notImplemented();
        return;
    }
    QVariantList taken;
    // The exchange empties the queue as it is read, so an entry is given out once and the next
    // takePending gets an empty list.
    for (const QueuedImport& entry : std::exchange(pending_, {})) {
        taken.append(QVariantMap{
            {"path", entry.path},
            {"request", entry.request.isEmpty() ? QVariant() : QVariant(entry.request)},
        });
    }
    result.success(taken);
}

void ImportBridge::raiseMainWindow() {
    if (!mainWindow_) return;
    if (mainWindow_->isMinimized()) mainWindow_->showNormal();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

}  // namespace kavro
