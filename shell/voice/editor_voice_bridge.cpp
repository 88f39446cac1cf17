#include "shell/voice/editor_voice_bridge.h"

#include "media/probe/create_asset_from_file.h"
#include "speech/voice/future_awaiter.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

std::optional<TimelineClip> EditorVoiceBridge::selectedClip() const { return editor_.selectedClip(); }

const TimelineDocument& EditorVoiceBridge::currentDocument() const { return editor_.session().document(); }

std::optional<QString> EditorVoiceBridge::mediaPathOf(const std::string& assetId) const {
    const auto& paths = editor_.session().mediaPaths();
    const auto found = paths.find(QString::fromStdString(assetId));
    return found == paths.end() ? std::nullopt : std::optional<QString>(found.value());
}

bool EditorVoiceBridge::isEditingAllowed() const { return editor_.isEditingAllowed(); }

Async<ProjectAsset> EditorVoiceBridge::createMediaAsset(QString path, std::string label) {
    auto creating = awaitFuture(createAssetFromFile(path, QString::fromStdString(label)));
    co_return co_await std::move(creating);
}

void EditorVoiceBridge::recordMediaPath(const std::string& assetId, const QString& path) {
    editor_.session().setMediaPath(QString::fromStdString(assetId), path);
}

void EditorVoiceBridge::applyEdit(const EditCommand& edit) { editor_.applyEditCommand(edit); }

std::optional<std::string> EditorVoiceBridge::editorNotice() const {
    const auto& message = editor_.statusMessage();
    return message ? std::optional<std::string>(message->toStdString()) : std::nullopt;
}

}  // namespace kavro
