/*
 * Renders a clip's media at a new speed, imports the result as a new item and swaps the clip onto
 * it. Checks come first and refuse through a failed future; then the editor is marked busy while
 * render and import run one after the other. The edit is applied last, in the editor's context,
 * and a refused edit also fails the future.
 */
#include "workspace/export_dialogs/speed_change_action.h"

#include <QPointer>

#include "document/format_error.h"
#include "media/export/speed_render_arguments.h"
#include "media/probe/create_asset_from_file.h"
#include "media/speed_render/speed_render.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/editor/editor_edit_actions.h"

namespace kavro {
namespace {

QFuture<void> refused(const QString& message) {
    return QtFuture::makeExceptionalFuture(std::make_exception_ptr(FormatError(message.toStdString())));
}

// Files the new item under its id, swaps the clip onto it, and takes the entry back when the edit
// did not go through.
void applySpeedEdit(EditorController& editor, const std::string& clipId, const ProjectAsset& item,
                    const QString& output, double speed) {
    ProjectSession& session = editor.session();
    const QString key = QString::fromStdString(item.id);
    // Remembers whether the id was already filed, so that a refused edit does not remove an entry
    // that was there before.
    const bool hadEntry = session.mediaPaths().contains(key);
    session.setMediaPath(key, output);
    editor.applyEditCommand(speedChangeEdit(clipId, item, speed));
    // Success is read from the document itself: if it does not hold the new item, the edit was
    // refused.
    if (!holdsSpeedMediaItem(session.document(), item)) {
        if (!hadEntry) session.removeMediaPath(key);
        throw FormatError("Le montage ne permet pas cette nouvelle durée.");
    }
}

}  // namespace

QFuture<void> renderSpeedChangedMedia(EditorController& editor, const std::string& clipId, double speed,
                                      std::function<void()> stopPreview, const QString& derivedFolder) {
    // Not being allowed to edit ends quietly with a finished future, unlike the refusals below,
    // which carry a message.
    if (!editor.isEditingAllowed()) return QtFuture::makeReadyFuture();
    if (!isValidClipSpeed(speed)) return refused(QStringLiteral("Vitesse invalide."));
    const TimelineDocument& document = editor.session().document();
    const TimelineClip* clip = findById(document.clips(), clipId);
    if (clip == nullptr) return refused(EditorController::kGenericRefusal);
    if (trackById(document, clip->trackId).locked) return refused(QStringLiteral("Piste verrouillée."));
    const QString source = editor.session().mediaPaths().value(QString::fromStdString(clip->assetId));
    if (source.isEmpty()) return refused(QStringLiteral("Reliez le média."));

    // A copy: the clip of the document may go with the next edit while the render runs.
    const TimelineClip target = *clip;
    // Set after the last check, so none of the early returns has to release it.
    editor.setExternalImportBusy(true);
    if (stopPreview) stopPreview();
    QPointer<EditorController> alive(&editor);
    return renderSpeedMedia(target, speed, source, derivedFolder)
        .then([target](const QString& output) {
            // Returns a future inside a future, which unwrap() flattens. The path travels along
            // with the item because the last step needs both.
            return createAssetFromFile(output, QString::fromStdString(target.label))
                .then([output](const ProjectAsset& item) { return std::make_pair(item, output); });
        })
        .unwrap()
        .then(&editor, [alive, clipId, speed](QFuture<std::pair<ProjectAsset, QString>> imported) {
            // Taking the future instead of its value makes this run after a failure too. The busy
            // flag must drop before result(), which may throw.
            if (alive) alive->setExternalImportBusy(false);
            const auto [item, output] = imported.result();  // rethrows a failed render or import
            // If the editor is gone, the rendered file is left unused and no edit is made.
            if (alive) applySpeedEdit(*alive, clipId, item, output, speed);
        });
}

}  // namespace kavro
