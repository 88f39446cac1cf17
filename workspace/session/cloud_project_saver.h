#pragma once

#include <QString>
#include <functional>

#include "document/timeline_document.h"

namespace kavro {

// One document sent to the cloud with the revision it is based on.
struct CloudSaveRequest {
    QString workspaceId;
    QString projectId;
    qint64 baseRevision = 0;
    TimelineDocument document;
};

enum class CloudSaveOutcome { accepted, versionConflict, failed };

// What the cloud answered: the new revision when accepted.
struct CloudSaveAnswer {
    CloudSaveOutcome outcome = CloudSaveOutcome::failed;
    qint64 revision = 0;
};

using CloudSaveAnswered = std::function<void(const CloudSaveAnswer& answer)>;

// Sends one save and reports the cloud's answer; it knows nothing of the session, which applies the
// answer to its own state. It calls `answered` exactly once, later or at once.
class CloudProjectSaver {
public:
    virtual ~CloudProjectSaver() = default;
    virtual void sendProjectSave(const CloudSaveRequest& request, CloudSaveAnswered answered) = 0;
};

}  // namespace kavro
