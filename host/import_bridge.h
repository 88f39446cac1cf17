#pragma once

#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "platform/channels/method_channel.h"
#include "platform/instance/handoff_sender.h"
#include "platform/instance/instance_lock.h"

class QWidget;

namespace kavro {

class HandoffReceiver;

// One request handed over by a later start: a path (never empty) and a request id (empty or
// 36 bytes), as the later start gave them.
struct QueuedImport {
    QString path;
    QString request;
};

inline constexpr int kMaxQueuedImports = 64;

// Where the single-instance objects live: a private folder and the user's per-build key.
struct InstanceLocation {
    QString folder;
    QString key;
};

// The single instance of the host and the import requests it receives. The first start of a
// build owns the lock and listens on the socket; a later start hands its arguments over and
// ends. The running instance queues the requests until the application takes them with
// "takePending" on the import channel, telling it "pending" for each one.
class ImportBridge : public QObject {
    Q_OBJECT
public:
    enum Gate { FirstInstance = 0, HandedOver = 1, GateFailed = 2 };

    // The location of this user's objects: none when no private runtime folder exists.
    static std::optional<InstanceLocation> userLocation();

    explicit ImportBridge(std::optional<InstanceLocation> location, HandoffTiming timing = {});
    ~ImportBridge() override;

    // Runs before any Qt application object exists, so a later start needs no display.
    Gate acquireSingleInstance(const QByteArrayList& arguments);
    // First instance, once the Qt application exists: start accepting hand-offs.
    bool startReceiving();
    // Before the Qt application ends; the lock stays held until the bridge is destroyed.
    void stopReceiving();

    void attachImportChannel(ChannelMessenger& messenger, QWidget* mainWindow);
    void detachImportChannel();

    // One hand-off from a later start; true when it is accepted.
    bool receivePayload(const QByteArray& payload);

    const QList<QueuedImport>& pending() const { return pending_; }

private:
    void importHandler(const MethodCall& call, const MethodResult& result);
    void raiseMainWindow();

    std::optional<InstanceLocation> location_;
    HandoffTiming timing_;
    std::unique_ptr<InstanceLock> lock_;
    HandoffReceiver* receiver_ = nullptr;
    QPointer<QWidget> mainWindow_;
    QList<QueuedImport> pending_;
    std::unique_ptr<MethodChannel> importChannel_;
};

}  // namespace kavro
