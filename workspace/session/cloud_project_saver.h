#pragma once

#include <functional>

namespace kavro {

class ProjectSession;

// The step that sends the session's current document to the cloud with the revision it is based on
// and records the outcome on the session (revision, unsynced, conflict, status text, local copies,
// the follow-up timer). It calls `finished` exactly once, when the save is over.
class CloudProjectSaver {
public:
    virtual ~CloudProjectSaver() = default;
    virtual void saveProjectToCloud(ProjectSession& session, std::function<void()> finished) = 0;
};

}  // namespace kavro
