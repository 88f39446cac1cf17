#pragma once

#include <QString>

namespace kavro {

// An exclusive lock on a file (flock), held for the life of the object: the first start of a
// build owns it; the kernel releases it when the process ends, even after a crash.
class InstanceLock {
public:
    enum class State { Acquired, HeldElsewhere, Failed };

    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
};

}  // namespace kavro
