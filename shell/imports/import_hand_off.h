#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/channels/method_channel.h"

namespace kavro {

class ImportRequestCoordinator;

// The application's side of the import channel: the request named on the command line, then
// those the host holds ("takePending"), each checked and queued by the coordinator. The host
// says "pending" when more arrive.
class ImportHandOff : public QObject {
    Q_OBJECT
public:
    // Called once the pull is over: none, or the reason it failed.
    using Done = std::function<void(const std::optional<QString>& failure)>;

    ImportHandOff(ChannelMessenger& messenger, ImportRequestCoordinator& coordinator,
                  QObject* parent = nullptr);

    // Installs the channel's handler, queues the command line's request, then pulls the host's.
    void initImportHandOff(const QStringList& arguments, Done done);
    // A host without a handler for "takePending" ends the pull quietly; other errors reach done.
    void pullPendingImports(Done done);

private:
    void onImportChannelCall(const MethodCall& call, const MethodResult& result);
    void queueCommandLineRequest(const QStringList& arguments);
    std::optional<QString> queueTaken(const QVariant& taken);

    MethodChannel channel_;
    ImportRequestCoordinator& coordinator_;
};

}  // namespace kavro
