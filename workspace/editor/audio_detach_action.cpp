/*
 * Gives a clip's sound its own asset and clip, in two stages around an asynchronous probe of the
 * media file. The first stage refuses early or marks the editor busy and starts the probe. The
 * second, in the probe's callback, clears the flag and either reports why nothing was done or
 * sends the unlink through the edit gate.
 */
#include "workspace/editor/audio_detach_action.h"

#include <QPointer>
#include <algorithm>

#include "document/edit/audio_unlink.h"
#include "document/uuid.h"

namespace kavro {
namespace {

// Runs once the prober has answered; the editor may have changed or gone meanwhile.
void submitUnlink(EditorController& editor, const std::string& clipId, const QString& path) {
    if (!editor.isEditingAllowed() || !findById(editor.session().document().clips(), clipId)) return;
    const std::string newAssetId = newUuidV4();
    const QString newKey = QString::fromStdString(newAssetId);
    ProjectSession& session = editor.session();
    // The path is registered before the edit because the commit makes the controller hand the
    // document and the media paths to the preview; registered later, the new asset would have no
    // path there.
    session.setMediaPath(newKey, path);
    editor.applyEditCommand(
        [=](const TimelineDocument& current) { return unlinkClipAudio(current, clipId, newAssetId); });
    // A refused or ignored edit leaves no such asset, so its path is taken out again.
    if (!findById(session.document().assets(), newAssetId)) {
        session.removeMediaPath(newKey);
        return;
    }
    const auto& clips = session.document().clips();
    // The edit returns only a document, so the new clip is found through the asset id generated
    // above.
    const auto sound = std::find_if(clips.begin(), clips.end(),
                                    [&](const TimelineClip& c) { return c.assetId == newAssetId; });
    if (sound != clips.end()) editor.selectClip(sound->id);
}

}  // namespace

void detachClipAudio(EditorController& editor, const std::string& clipId, std::function<void()> finished) {
    const auto done = [finished = std::move(finished)] {
        if (finished) finished();
    };
    if (!editor.isEditingAllowed()) return done();
    const TimelineClip* clip = findById(editor.session().document().clips(), clipId);
    if (!clip) {
        editor.setEditorStatus(EditorController::kGenericRefusal);
        return done();
    }
    const QString path = editor.session().mediaPaths().value(QString::fromStdString(clip->assetId));
    if (path.isEmpty()) {
        editor.setEditorStatus(QStringLiteral("Reliez le média avant de séparer le son."));
        return done();
    }
    if (!editor.services().audioProbe) {
        editor.setEditorStatus(QStringLiteral("Impossible de vérifier le son de ce média."));
        return done();
    }
    editor.setExternalImportBusy(true);
    QPointer<EditorController> alive(&editor);
    editor.services().audioProbe->hasAudioStream(
        path, [alive, clipId, path, done](std::optional<bool> hasAudio) {
            // With the editor gone, only the caller's callback runs.
            if (!alive) return done();
            // Must come before submitUnlink: the gate rejects edits while the busy flag is set.
            alive->setExternalImportBusy(false);
            // An empty answer means the probe could not tell, which differs from a definite false.
            if (!hasAudio) {
                alive->setEditorStatus(QStringLiteral("Impossible de vérifier le son de ce média."));
            } else if (!*hasAudio) {
                alive->setEditorStatus(QStringLiteral("Cette vidéo ne contient pas de piste audio."));
            } else {
                submitUnlink(*alive, clipId, path);
            }
            done();
        });
}

}  // namespace kavro
