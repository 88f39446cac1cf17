/*
 * Runs one local copy write on a pool thread and reports back through a callback. The request and
 * folder are copied into the task, so the caller may change or drop its own.
 */
#include "shell/projects/local_copy_writer.h"

#include <QFuture>

#include "shell/projects/local_project_copy.h"

namespace kavro {

FileLocalCopyWriter::FileLocalCopyWriter(QString supportFolder) : supportFolder_(std::move(supportFolder)) {}

void FileLocalCopyWriter::writeLocalProjectCopy(const LocalCopyRequest& request, LocalWriteDone done) {
    auto write = [folder = supportFolder_, request] {
        kavro::writeLocalProjectCopy(folder, {request.userId, request.workspaceId, request.projectId},
                                     request.revision, request.document, request.paths, request.pending);
    };
    QtFuture::makeReadyFuture()
        .then(QtFuture::Launch::Async, write)
        .then(&replies_, [done](QFuture<void> written) {
            // waitForFinished rethrows what the write threw; its text becomes the error passed to
            // done.
            try {
                written.waitForFinished();
            } catch (const std::exception& error) {
                done(QString::fromUtf8(error.what()));
                return;
            }
            done(std::nullopt);
        });
}

}  // namespace kavro
