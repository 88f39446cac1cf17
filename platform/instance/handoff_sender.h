#pragma once

#include <QByteArray>
#include <QString>

namespace kavro {

struct HandoffTiming {
    int lookupAttempts = 100;  // a first instance that is still starting gets about 5 s
    int lookupPauseMs = 50;
    int answerTimeoutMs = 5000;
};

// Connects to the running instance's socket, sends the frame and waits for its answer. True only
// when the instance answered "accepted"; false when it was not found, was run by another user,
// refused, or did not answer in time. Plain system calls: no Qt application needs to exist.
bool sendHandoff(const QString& socketPath, const QByteArray& frame, const HandoffTiming& timing = {});

}  // namespace kavro
