#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "media/cache/media_cache.h"
#include "speech/tools/speech_tools_dialog.h"
#include "speech/voice/voice_service_client.h"
#include "workspace/editor/editor_services.h"
#include "workspace/mediabin/media_bin_host.h"
#include "workspace/monitor/preview_picture_source.h"
#include "workspace/monitor/preview_playback.h"
#include "workspace/monitor/preview_player_pool.h"
#include "workspace/monitor/shuttle_control.h"
#include "workspace/timeline/editor_timeline.h"

namespace kavro {

class EditorExport;
class EditorScreen;
class TimelineMediaStrips;

// What an editor screen plays and draws its media with: the preview's players and the cache of
// thumbnails and waveforms.
struct EditorMedia {
    std::shared_ptr<PreviewPlayerPool> players;
    std::shared_ptr<MediaCache> cache;

    // The services the editor controller takes from them.
    void addTo(EditorServices& services) const;
};

// libmpv players (sound through the default output) and the media cache in its usual folder.
EditorMedia makeEditorMedia();

// The panels' content in the editor screen's frames: the monitor over the preview players, the
// timeline (its tiles' media strips from the cache, its speed dialog) and the media bin over the
// editor, and the monitor toolbar in the header with its import, PNG capture, capture program,
// speech tools and export actions. It owns the preview's playback and the editor's one shuttle
// beside it; the preview lets its players go for an export and takes them back after. Made after
// the workspace view; the view (and with it the panel widgets) goes before this, then the speech
// tools dialog with its jobs, and then the shuttle stops and the preview is disposed.
class EditorPanels {
public:
    EditorPanels(EditorScreen& screen, const EditorMedia& media, std::shared_ptr<MediaBinHost> host,
                 std::function<void(QWidget* screen)> openCaptureApp,
                 std::optional<VoiceServiceConfig> voiceService = std::nullopt);
    ~EditorPanels();

    PreviewPlayback& playback() { return playback_; }
    // Brings released players back at the playhead; false once the preview is disposed.
    bool restorePreview();
    ShuttleControl& shuttle() { return shuttle_; }
    // The open speech tools dialog, if any.
    SpeechToolsDialog* speechTools() const { return speechTools_; }

private:
    void addToolbar(EditorScreen& screen, std::function<void(QWidget*)> openCaptureApp,
                    std::optional<VoiceServiceConfig> voiceService);
    std::function<void()> openSpeechToolsAction(EditorScreen& screen,
                                                std::optional<VoiceServiceConfig> voiceService);

    EditorMedia media_;
    std::shared_ptr<MediaBinHost> host_;
    PreviewPlayback playback_;
    ShuttleControl shuttle_;
    PreviewPictureSource pictures_;
    EditorTimeline timeline_;
    std::unique_ptr<TimelineMediaStrips> strips_;
    std::unique_ptr<EditorExport> export_;
    QPointer<SpeechToolsDialog> speechTools_;
};

}  // namespace kavro
