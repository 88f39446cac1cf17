#pragma once

#include "speech/voice/voice_editor.h"

namespace kavro {

class EditorController;

// The voice job's view of an open editor: its selection, its session's document and media paths,
// its edit gate and the media import's asset creation.
class EditorVoiceBridge : public VoiceEditor {
public:
    explicit EditorVoiceBridge(EditorController& editor) : editor_(editor) {}

    std::optional<TimelineClip> selectedClip() const override;
    const TimelineDocument& currentDocument() const override;
    std::optional<QString> mediaPathOf(const std::string& assetId) const override;
    bool isEditingAllowed() const override;
    Async<ProjectAsset> createMediaAsset(QString path, std::string label) override;
    void recordMediaPath(const std::string& assetId, const QString& path) override;
    void applyEdit(const EditCommand& edit) override;
    std::optional<std::string> editorNotice() const override;

private:
    EditorController& editor_;
};

}  // namespace kavro
