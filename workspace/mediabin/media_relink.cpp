/*
 * Gives a media item another file: the picker supplies a path, checkRelinkTarget tests it, and
 * only its success reaches the session. The second function turns failures into messages, whether
 * they are thrown at once or arrive through the future.
 */
#include "workspace/mediabin/media_relink.h"

#include <QPointer>
#include <stdexcept>

#include "document/format_error.h"
#include "media/probe/media_extensions.h"
#include "media/probe/relink_media.h"

namespace kavro {

QFuture<void> relinkMedia(EditorController& editor, MediaBinHost& host, const ProjectAsset& item) {
    if (editor.isExporting()) return QtFuture::makeReadyFuture();
    const auto picked = host.pickMediaFiles(extensionsForKind(item.kind), false);
    if (!picked || picked->isEmpty()) return QtFuture::makeReadyFuture();
    const QString path = picked->first();
    // The session can go away while the check runs; the pointer is then null and the result is
    // dropped. The item is captured by value for the same wait.
    QPointer<ProjectSession> session(&editor.session());
    return checkRelinkTarget(editor.session().document(), item, path).then(&editor, [session, item, path] {
        if (!session) return;
        session->setMediaPath(QString::fromStdString(item.id), path);
        session->saveLocalCopy(session->isUnsynced());
        session->notifySessionListeners();
    });
}

void relinkMediaWithNotice(EditorController& editor, const std::shared_ptr<MediaBinHost>& host,
                           const ProjectAsset& item) {
    const auto show = [host](const QString& message) { host->showEditorSnackBar(message); };
    const auto other = [show] { show(QStringLiteral("Impossible de relier ce média.")); };
    try {
        // The first handler whose type matches ends the failure, so the one that takes everything
        // stands last.
        relinkMedia(editor, *host, item)
            .onFailed(&editor,
                      [show](const FormatError& refusal) { show(QString::fromStdString(refusal.what())); })
            .onFailed(
                &editor,
                [show](const std::invalid_argument& error) { show(QString::fromStdString(error.what())); })
            .onFailed(&editor, other);
    } catch (const FormatError& refusal) {
        show(QString::fromStdString(refusal.what()));
    } catch (...) {
        other();
    }
}

}  // namespace kavro
