/*
 * Queues videos for import once per file and records the outcome for each request id.
 * runImportRequestSerially turns whatever enqueueImportRequest throws into a notice and a result;
 * the importer then takes entries and hands them back to completeImportRequest. Both pending_ and
 * byKey_ share the same entry: taking it removes it from pending_ only, so later requests for that
 * file can still join it through byKey_.
 */
#include "shell/imports/import_request_coordinator.h"

#include "shell/imports/import_refusal.h"
#include "shell/imports/import_video_path.h"
#include "shell/imports/is_uuid_v4.h"

namespace kavro {

ImportRequestCoordinator::ImportRequestCoordinator(ImportResultWriter results, QObject* parent)
    : QObject(parent), results_(std::move(results)) {}

void ImportRequestCoordinator::runImportRequestSerially(const QString& path,
                                                        const std::optional<QString>& requestId) {
    try {
        // A file already known only gains the request id: nobody needs to hear of it.
        if (!enqueueImportRequest(path, requestId)) return;
    } catch (const ImportRefusal& refusal) {
        // ImportRefusal derives from std::runtime_error, so it must be caught before
        // std::exception or its own message would be lost.
        notice_ = refusal.message();
        writeResult(requestId, QString(kImportInvalidMedia));
    } catch (const std::exception&) {
        notice_ = "Import impossible : vérifiez l’accès au fichier vidéo.";
        writeResult(requestId, QString(kImportInvalidMedia));
    }
    emit changed();
}

bool ImportRequestCoordinator::enqueueImportRequest(const QString& path,
                                                    const std::optional<QString>& requestId) {
    // Checked before the path, so a bad id refuses even a good video. Such an id gets no result
    // file, as the writer ignores it too.
    if (requestId && !isUuidV4(*requestId)) throw ImportRefusal("Identifiant de demande d’import invalide.");
    const QString file = validateImportVideoPath(path);
    const QString key = importDedupeKey(file);
    // If A queued a file and B asks for it while it waits, the entry holds A and B and is imported
    // once. If the import has already succeeded, B gets its "ready" result here, since
    // completeImportRequest will not run again for it.
    if (const auto known = byKey_.constFind(key); known != byKey_.constEnd()) {
        const std::shared_ptr<PendingImport>& entry = known.value();
        if (requestId && !entry->requestIds.contains(*requestId)) entry->requestIds.append(*requestId);
        if (entry->done) writeResult(requestId, std::nullopt);
        return false;
    }
    // Only entries not yet taken count: with 64 waiting, a new file is refused, but a known one
    // was already handled above.
    if (pending_.size() >= kMaxPendingImports)
        throw ImportRefusal("Trop de vidéos en attente. Réessayez après les imports.");
    auto entry = std::make_shared<PendingImport>(
        PendingImport{file, key, requestId ? QStringList{*requestId} : QStringList{}, false});
    byKey_.insert(key, entry);
    pending_.append(entry);
    return true;
}

std::shared_ptr<PendingImport> ImportRequestCoordinator::takeNextPendingImport() {
    return pending_.isEmpty() ? nullptr : pending_.takeFirst();
}

void ImportRequestCoordinator::completeImportRequest(const std::shared_ptr<PendingImport>& entry,
                                                     const std::optional<QString>& errorCode) {
    entry->done = !errorCode.has_value();
    // Forgetting a failed file lets it be queued afresh. A successful one stays known, and a
    // changed size or modification time gives it a new key.
    if (errorCode) byKey_.remove(entry->key);
    for (const QString& id : entry->requestIds) writeResult(id, errorCode);
}

void ImportRequestCoordinator::writeResult(const std::optional<QString>& requestId,
                                           const std::optional<QString>& errorCode) {
    // The job captures copies and not this, so the worker never touches the coordinator's members.
    resultWrites_.run<void>(
        [results = results_, requestId, errorCode] { results.writeImportResult(requestId, errorCode); });
}

void ImportRequestCoordinator::whenResultsWritten(std::function<void()> done) {
    resultWrites_.whenIdle(this, std::move(done));
}

void ImportRequestCoordinator::setNotice(const QString& notice) { notice_ = notice; }

}  // namespace kavro
