#pragma once

#include <QObject>
#include <QString>

#include "workspace/session/local_save_queue.h"

namespace kavro {

// Writes the session's local copies into the application support folder, off the UI thread, and
// reports back on the thread that made it.
class FileLocalCopyWriter : public LocalCopyWriter {
public:
    explicit FileLocalCopyWriter(QString supportFolder);

    void writeLocalProjectCopy(const LocalCopyRequest& request, LocalWriteDone done) override;

private:
    QString supportFolder_;
    QObject replies_;
};

}  // namespace kavro
