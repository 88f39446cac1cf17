/*
 * Turns the bin's actions into edits on the editor. A change to the bin is passed as a function
 * from the current document to the next, holding its own copies of ids and labels, while opening a
 * folder changes the view and not the document. The item menu's handler sends a choice on to these
 * actions or to the relink, after a question to the host where one is needed.
 */
#include "workspace/mediabin/media_bin_actions.h"

#include <QPointer>
#include <algorithm>

#include "document/edit/media_bin_edits.h"
#include "workspace/editor/editor_edit_actions.h"
#include "workspace/mediabin/media_bin_contents.h"
#include "workspace/mediabin/media_bin_menus.h"
#include "workspace/mediabin/media_relink.h"

namespace kavro {

EditOutcome moveAssetToFolder(EditorController& editor, const std::string& itemId, const QString& folderId) {
    const std::string folder = folderId.toStdString();
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return moveAssetToFolderEdit(current, itemId, folder); });
}

EditOutcome renameMediaItemInBin(EditorController& editor, const std::string& itemId, const QString& label) {
    const std::string text = label.toStdString();
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return renameMediaItem(current, itemId, text); });
}

EditOutcome removeMediaFromProject(EditorController& editor, const std::string& itemId) {
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return removeAssetEdit(current, itemId); });
}

std::optional<std::string> createMediaFolderInBin(EditorController& editor) {
    const std::size_t before = editor.session().document().folders().size();
    // The open folder may have gone since it was opened; the new one then goes to the root, not
    // under an id that no longer exists.
    const std::string parent = mediaBinContents(editor.session().document(), editor.openFolderId()).openFolder
                                   ? editor.openFolderId().toStdString()
                                   : std::string();
    editor.applyEditCommand([=](const TimelineDocument& current) { return addMediaFolder(current, parent); });
    // Read again after the edit, which may have replaced the document.
    const auto& folders = editor.session().document().folders();
    // The count shows whether the edit went through: 3 folders before and 4 after means folders[3]
    // is the new one, while a refusal leaves 3 and gives no id. This relies on addMediaFolder()
    // appending at the end.
    if (folders.size() <= before) return std::nullopt;
    return folders[folders.size() - 1].id;
}

EditOutcome removeMediaFolderFromBin(EditorController& editor, const std::string& folderId) {
    return editor.applyEditCommand(
        [=](const TimelineDocument& current) { return removeMediaFolder(current, folderId); });
}

void openMediaFolder(EditorController& editor, const std::string& folderId) {
    editor.updateEditorView(std::nullopt, std::nullopt, QString::fromStdString(folderId));
}

void openParentFolder(EditorController& editor) {
    const auto open = mediaBinContents(editor.session().document(), editor.openFolderId()).openFolder;
    editor.updateEditorView(std::nullopt, std::nullopt,
                            open ? QString::fromStdString(open->parent) : QString());
}

void placeBinItemOnTimeline(EditorController& editor, const ProjectAsset& item) {
    if (!editor.isEditingAllowed()) return;
    const TrackKind wanted = item.kind == ClipKind::audio ? TrackKind::audio : TrackKind::video;
    const auto& tracks = editor.session().document().tracks();
    const auto track = std::find_if(tracks.begin(), tracks.end(),
                                    [&](const TimelineTrack& t) { return t.kind == wanted && !t.locked; });
    if (track == tracks.end()) return;
    placeAssetOnTrack(editor, item.id, track->id, editor.preview().position());
}

void handleMediaItemMenuChoice(EditorController& editor, const std::shared_ptr<MediaBinHost>& host,
                               const ProjectAsset& item, const QString& value) {
    if (value == kRelinkChoice) {
        relinkMediaWithNotice(editor, host, item);
    } else if (value == kRenameChoice) {
        host->askTextInput(
            QStringLiteral("Renommer le média"), QString::fromStdString(item.label),
            [alive = QPointer<EditorController>(&editor), id = item.id](std::optional<QString> label) {
                if (alive && label) renameMediaItemInBin(*alive, id, *label);
            });
    } else if (value == kRemoveChoice) {
        // The question shows this count, so it is taken before the removal; at 0 the host isn't
        // asked.
        const std::size_t clips = clipsUsingItem(editor.session().document(), item.id);
        if (clips > 0 && !host->confirmRemoveMedia(clips)) return;
        removeMediaFromProject(editor, item.id);
    } else {
        // A value that matches no constant above is taken as a folder id, so a new menu choice
        // needs its own branch before this one.
        moveAssetToFolder(editor, item.id, value);
    }
}

}  // namespace kavro
