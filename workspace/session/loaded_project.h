#pragma once

#include <QString>
#include <optional>

#include "document/timeline_document.h"
#include "workspace/session/local_save_queue.h"

namespace kavro {

// A local copy whose content the cloud never accepted, with the revision it was based on.
struct PendingLocalCopy {
    TimelineDocument document;
    qint64 revision = 0;
};

// What a load found: the cloud's project and what this machine's local copy adds to it.
struct LoadedProject {
    qint64 revision = 0;
    QString name;
    QString createdBy;
    TimelineDocument document;
    MediaPaths localPaths;
    std::optional<PendingLocalCopy> pendingCopy;
};

}  // namespace kavro
