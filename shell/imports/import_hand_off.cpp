/*
 * Feeds import requests from the command line and from the host into the coordinator.
 * initImportHandOff queues the command line's request itself, then asks the host for its waiting
 * ones with "takePending"; a later "pending" call from the host starts the same pull again.
 * Refusals of single videos stay with the coordinator, while a failed pull is reported through the
 * caller's callback.
 */
#include "shell/imports/import_hand_off.h"

#include <QPointer>
#include <QVariantMap>
#include <QtDebug>

#include "platform/channels/channel_names.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/imports/is_uuid_v4.h"

namespace kavro {

ImportHandOff::ImportHandOff(ChannelMessenger& messenger, ImportRequestCoordinator& coordinator,
                             QObject* parent)
    : QObject(parent), channel_(kImportChannel, messenger), coordinator_(coordinator) {}

void ImportHandOff::initImportHandOff(const QStringList& arguments, Done done) {
    // The handler comes first so that a "pending" sent during the first pull finds one. The
    // command line's request is queued before the pull starts and so stays ahead of the host's.
    channel_.setMethodCallHandler(
        [this](const MethodCall& call, const MethodResult& result) { onImportChannelCall(call, result); });
    queueCommandLineRequest(arguments);
    pullPendingImports(std::move(done));
}

void ImportHandOff::queueCommandLineRequest(const QStringList& arguments) {
    if (!arguments.contains("--import-media")) return;
    // The option must be the first element, so the list has to come without the program's name.
    // The size is tested before any index is used.
    const bool pathOnly = arguments.size() == 2 && arguments[0] == "--import-media";
    const bool withRequest = arguments.size() == 4 && arguments[0] == "--import-media" &&
                             arguments[2] == "--import-request" && isUuidV4(arguments[3]);
    if (!pathOnly && !withRequest) {
        coordinator_.setNotice("Import refusé : un seul chemin vidéo absolu est attendu.");
        return;
    }
    coordinator_.runImportRequestSerially(arguments[1],
                                          withRequest ? std::optional<QString>(arguments[3]) : std::nullopt);
}

void ImportHandOff::pullPendingImports(Done done) {
    // The reply may arrive after this object is gone; the guarded pointer then reads null and done
    // is not called.
    QPointer<ImportHandOff> self(this);
    channel_.invokeMethod("takePending", {}, [self, done](const MethodReply& reply) {
        if (!self) return;
        std::optional<QString> failure;
        // A reply that is neither success nor error, as from a host without a handler, leaves
        // failure empty.
        if (reply.isSuccess())
            failure = self->queueTaken(reply.value);
        else if (reply.isError())
            failure = reply.errorCode + ": " + reply.errorMessage;
        if (done) done(failure);
    });
}

// Stops at the first entry whose path is not a string; the entries before it stay queued.
std::optional<QString> ImportHandOff::queueTaken(const QVariant& taken) {
    for (const QVariant& element : taken.toList()) {
        const QVariantMap entry = element.toMap();
        const QVariant path = entry.value("path");
        const QVariant request = entry.value("request");
        if (path.typeId() != QMetaType::QString) return QString("a waiting import has no path");
        // A missing or null "request" means that nobody waits for a result file.
        coordinator_.runImportRequestSerially(
            path.toString(), request.isNull() ? std::nullopt : std::optional<QString>(request.toString()));
    }
    return std::nullopt;
}

void ImportHandOff::onImportChannelCall(const MethodCall& call, const MethodResult& result) {
    if (call.method == "pending") {
        pullPendingImports([](const std::optional<QString>& failure) {
            if (failure) qWarning("Waiting imports could not be taken: %s", qPrintable(*failure));
        });
    }
    // The answer says only that the call was received; the outcome of the pull is not part of it.
    result.success();
}

}  // namespace kavro
