/*
 * Imports a list of files one at a time: importNext starts a file, its continuation afterImport
 * reports or places the result and calls importNext for the next one. The ImportRun they share
 * holds the position in the list, the drop targets and the promise behind the returned future; the
 * pending continuation keeps it alive between files.
 */
#include "workspace/mediabin/media_import.h"

#include <QFileInfo>
#include <QPointer>
#include <QPromise>
#include <QUrl>
#include <map>

#include "media/probe/media_extensions.h"
#include "media/tools/future_outcome.h"
#include "workspace/editor/editor_edit_actions.h"
#include "workspace/mediabin/import_media_file.h"

namespace kavro {
namespace {

// One call of importMediaFiles, carried from file to file.
struct ImportRun {
    // Turns null when the editor is destroyed; importNext and afterImport test it before they go
    // on.
    QPointer<EditorController> editor;
    QStringList paths;
    qsizetype next = 0;
    bool dropped = false;
    // By the kind of row a file goes to: sound (true) or pictures (false).
    std::map<bool, std::optional<MediaDropTarget>> targets;
    QPromise<void> done;
};

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// The timeline rows move as soon as the first file lands (a new track, a longer montage), so the
// target of every kind in the drop is read from the pointer before anything changes.
void lookUpDropTargets(ImportRun& run, QPointF dropPosition) {
    for (const QString& path : run.paths) {
        const auto kind = mediaKindForExtension(mediaExtensionOf(path));
        if (!kind) continue;
        const bool sound = *kind == ClipKind::audio;
        // The key is tested, not the value, so a lookup that found no target is kept and not
        // repeated. A video, an image and a sound make two lookups, the image sharing the video's
        // target.
        if (!run.targets.count(sound))
            run.targets[sound] = run.editor->timelineDropTargetAt(dropPosition, *kind);
    }
}

// Declared ahead because importNext and afterImport call each other.
void importNext(const std::shared_ptr<ImportRun>& run);

void afterImport(const std::shared_ptr<ImportRun>& run, const QString& fileName, ClipKind kind,
                 const std::optional<std::string>& itemId) {
    // With the editor gone, importNext skips its loop and only finishes the promise.
    if (!run->editor) return importNext(run);
    if (!itemId) {
        run->editor->setEditorStatus(QStringLiteral("Impossible d’importer ") + fileName +
                                     QStringLiteral(". Vérifiez le fichier."));
    } else if (run->dropped) {
        placeDroppedAssetEdit(*run->editor, *itemId, kind, run->targets[kind == ClipKind::audio]);
    }
    importNext(run);
}

void importNext(const std::shared_ptr<ImportRun>& run) {
    while (run->editor && run->next < run->paths.size()) {
        // The position moves on before the import starts, so the next call takes the following
        // file whatever becomes of this one.
        const QString path = run->paths[run->next++];
        const QString fileName = fileNameOf(path);
        const auto kind = mediaKindForExtension(mediaExtensionOf(path));
        if (!kind) {
            run->editor->setEditorStatus(QStringLiteral("Format non pris en charge : ") + fileName);
            continue;
        }
        EditorController& editor = *run->editor;
        // The last argument is false for a drop, whose clip afterImport places at the target
        // looked up earlier.
        importMediaFileIntoProject(editor.session(), path, fileName, editor.openFolderId(), !run->dropped)
            .then(&editor, [run, fileName, kind = *kind](const std::optional<std::string>& itemId) {
                afterImport(run, fileName, kind, itemId);
            });
        // Only unsupported files go round the loop; after a started import, afterImport resumes
        // the list.
        return;
    }
    run->done.finish();
}

// The cut comes before the extension check, so unsupported files count too: of 120 paths the last
// 20 are not looked at.
QStringList firstImportedFiles(const QStringList& paths) { return paths.mid(0, kMaxImportedFiles); }

}  // namespace

QFuture<void> importMediaFiles(EditorController& editor, const QStringList& paths,
                               std::optional<QPointF> dropPosition) {
    auto run = std::make_shared<ImportRun>();
    run->done.start();
    QFuture<void> finished = run->done.future();
    if (!editor.isEditingAllowed()) {
        run->done.finish();
        return finished;
    }
    run->editor = &editor;
    run->paths = firstImportedFiles(paths);
    run->dropped = dropPosition.has_value();
    if (dropPosition) lookUpDropTargets(*run, *dropPosition);
    importNext(run);
    return finished;
}

QFuture<void> pickAndImportMedia(EditorController& editor, MediaBinHost& host) {
    if (!editor.isEditingAllowed()) return QtFuture::makeReadyFuture();
    const auto picked = host.pickMediaFiles(acceptedMediaExtensions(), true);
    if (!picked) return QtFuture::makeReadyFuture();
    return importMediaFiles(editor, *picked);
}

void importMediaAction(EditorController& editor, const std::shared_ptr<MediaBinHost>& host) {
    // The copied pointer keeps the host alive for a failure that arrives later.
    const auto failed = [host] {
        host->showEditorSnackBar(QStringLiteral("Impossible d’importer ces médias."));
    };
    // What is thrown before a future is returned, such as by the picker, lands in the catch; later
    // failures come through onFailed.
    try {
        pickAndImportMedia(editor, *host).onFailed(&editor, failed);
    } catch (...) {
        failed();
    }
}

QStringList droppedLocalFiles(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace kavro
