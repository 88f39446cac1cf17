#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "shell/backend/file_work_queue.h"
#include "shell/imports/import_result_writer.h"
#include "shell/imports/pending_import.h"

namespace kavro {

inline constexpr int kMaxPendingImports = 64;

// The process's queue of videos handed over for import. Each request is checked and queued once
// per file (by dedupe key); every refusal leaves a notice for the user and an "invalid_media"
// result for its request id. Listeners hear changed() after each request that queues or refuses
// a video.
class ImportRequestCoordinator : public QObject {
    Q_OBJECT
public:
    explicit ImportRequestCoordinator(ImportResultWriter results = ImportResultWriter(),
                                      QObject* parent = nullptr);

    // Requests run one after another in the order asked; every step here completes before the
    // call returns, so the order of calls is the order of the queue.
    void runImportRequestSerially(const QString& path, const std::optional<QString>& requestId);

    bool hasPendingImports() const { return !pending_.isEmpty(); }
    const QList<std::shared_ptr<PendingImport>>& pending() const { return pending_; }
    std::shared_ptr<PendingImport> takeNextPendingImport();
    // Records the outcome for every request id of the entry; a failed entry may be asked again.
    void completeImportRequest(const std::shared_ptr<PendingImport>& entry,
                               const std::optional<QString>& errorCode);

    const std::optional<QString>& notice() const { return notice_; }
    void setNotice(const QString& notice);
    void clearNotice() { notice_.reset(); }

    const ImportResultWriter& results() const { return results_; }
    // Calls `done` here once every result asked for so far is on disk. The result files are written
    // off the UI thread, in the order they were asked for; those still queued when the coordinator
    // goes are written first.
    void whenResultsWritten(std::function<void()> done);

signals:
    void changed();

private:
    // True when a new entry was queued, false when the file was already known.
    bool enqueueImportRequest(const QString& path, const std::optional<QString>& requestId);
    void writeResult(const std::optional<QString>& requestId, const std::optional<QString>& errorCode);

    ImportResultWriter results_;
    QList<std::shared_ptr<PendingImport>> pending_;
    QHash<QString, std::shared_ptr<PendingImport>> byKey_;
    std::optional<QString> notice_;
    FileWorkQueue resultWrites_;
};

}  // namespace kavro
