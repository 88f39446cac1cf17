#pragma once

#include <QMap>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "document/timeline_document.h"

namespace kavro {

// Media item id -> absolute path of its file on this machine.
using MediaPaths = QMap<QString, QString>;

// Everything one local project copy holds, captured when the write is queued.
struct LocalCopyRequest {
    QString userId;
    QString workspaceId;
    QString projectId;
    qint64 revision = 0;
    TimelineDocument document;
    MediaPaths paths;
    bool pending = false;
};

// Nothing on success, else the reason the write failed.
using LocalWriteDone = std::function<void(const std::optional<QString>& failure)>;

// The step that writes one local copy to disk (crash-safe, in the application support folder). It
// calls `done` exactly once, later or at once.
class LocalCopyWriter {
public:
    virtual ~LocalCopyWriter() = default;
    virtual void writeLocalProjectCopy(const LocalCopyRequest& request, LocalWriteDone done) = 0;
};

// Runs local-copy writes strictly one after another, in the order they were queued; a failed write
// reports to its own caller and does not stop the next. The queue keeps itself alive while writes
// wait, so a session that goes away does not drop them.
class LocalSaveQueue : public std::enable_shared_from_this<LocalSaveQueue> {
public:
    static std::shared_ptr<LocalSaveQueue> create(std::shared_ptr<LocalCopyWriter> writer);

    void queueLocalSave(LocalCopyRequest request, LocalWriteDone done);
    bool isIdle() const { return !writing_ && waiting_.empty(); }

private:
    explicit LocalSaveQueue(std::shared_ptr<LocalCopyWriter> writer) : writer_(std::move(writer)) {}
    void writeNext();

    struct QueuedWrite {
        LocalCopyRequest request;
        LocalWriteDone done;
    };
    std::shared_ptr<LocalCopyWriter> writer_;
    std::deque<QueuedWrite> waiting_;
    bool writing_ = false;
};

}  // namespace kavro
