/*
 * Fills the editor screen's frames with panels and joins them to one preview. The controller, the
 * playback and the clip pictures share one player pool, so exports, PNG captures and speech tools
 * first stop the preview through the playback object. Toolbar actions and dialogs reach the screen
 * through a QPointer, tested before use, since they may finish after it has gone. The screen's
 * controller and view must exist before construction, and the controller must still exist at
 * destruction.
 */
#include "shell/screens/editor_panels.h"

#include <QHBoxLayout>

#include "media/speed_render/speed_render.h"
#include "platform/player/mpv_player.h"
#include "shell/screens/clip_speed_dialog.h"
#include "shell/screens/editor_screen.h"
#include "shell/screens/speech_tools_action.h"
#include "shell/screens/timeline_media_strips.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/editor_screen/editor_workspace_view.h"
#include "workspace/editor_screen/panel_frame.h"
#include "workspace/export_dialogs/composition_png_action.h"
#include "workspace/export_dialogs/editor_export.h"
#include "workspace/export_dialogs/export_destination.h"
#include "workspace/export_dialogs/export_dialog.h"
#include "workspace/inspector/animation_curves_dialog.h"
#include "workspace/inspector/clip_inspector_panel.h"
#include "workspace/mediabin/editor_media_cache.h"
#include "workspace/mediabin/media_bin_panel.h"
#include "workspace/mediabin/media_import.h"
#include "workspace/monitor/monitor_panel.h"
#include "workspace/monitor/monitor_toolbar.h"
#include "workspace/timeline/timeline_panel.h"

namespace kavro {

// Has to run before the controller is built, because EditorScreen passes it these services in its
// constructor. The controller then shares the very pool and cache the panels use.
void EditorMedia::addTo(EditorServices& services) const {
    services.playerSync = players;
    services.mediaCache = std::make_shared<SharedEditorMediaCache>(cache);
}

EditorMedia makeEditorMedia() {
    // The pool receives a factory: each call makes a new MpvPlayer with the requested video flag
    // and output configuration, owned by the caller through the unique_ptr.
    auto players = std::make_shared<PreviewPlayerPool>(
        [](bool withVideo, const VideoOutputConfiguration& configuration) -> std::unique_ptr<MediaPlayer> {
            return std::make_unique<MpvPlayer>(MpvPlayerOptions{withVideo, configuration, {}});
        });
    return {std::move(players), std::make_shared<MediaCache>()};
}

// Member order matters: media_ comes first because playback_ and pictures_ dereference its
// players, and shuttle_ needs playback_ already built. The pool must not be null, so EditorScreen
// makes this object only when its setup has players.
EditorPanels::EditorPanels(EditorScreen& screen, const EditorMedia& media, std::shared_ptr<MediaBinHost> host,
                           std::function<void(QWidget*)> openCaptureApp,
                           std::optional<VoiceServiceConfig> voiceService)
    : media_(media),
      host_(std::move(host)),
      playback_(screen.controller().preview(), *media_.players),
      shuttle_(playback_),
      pictures_(screen.controller().preview(), *media_.players),
      timeline_(screen.controller()) {
    EditorController& controller = screen.controller();
    EditorWorkspaceView& view = screen.view();
    // strips_ is declared after timeline_, so it is destroyed before the object its callback
    // signals through.
    strips_ = std::make_unique<TimelineMediaStrips>(controller, *media_.cache,
                                                    [this] { emit timeline_.viewStateChanged(); });
    timeline_.setMediaStrips(strips_->strips());
    QPointer<EditorScreen> owner(&screen);
    timeline_.setSpeedDialog([owner, &controller, this](const std::string& clipId) {
        if (!owner) return;
        askClipSpeed(
            owner, controller, clipId, [this] { playback_.stopPreview(); }, defaultDerivedMediaFolder());
    });
    view.monitor().setContent(
        new MonitorPanel(controller, playback_, shuttle_,
                         [this](const TimelineClip& clip) { return pictures_.pictureOf(clip); }));
    view.timeline().setContent(new TimelinePanel(timeline_));
    view.mediaBin().setContent(new MediaBinPanel(controller, media_.cache.get(), host_));
    view.inspector().setContent(
        new ClipInspectorPanel(controller, {.openAnimationCurves = [owner, &controller] {
                                   if (owner) openAnimationCurvesDialog(controller, owner->window());
                               }}));
    addToolbar(screen, std::move(openCaptureApp), std::move(voiceService));
}

// Without a voice service the result is an empty function. Otherwise the action stops playback and
// opens at most one dialog: speechTools_ is a QPointer that goes null when the dialog is deleted,
// which lets a later click open another.
std::function<void()> EditorPanels::openSpeechToolsAction(EditorScreen& screen,
                                                          std::optional<VoiceServiceConfig> voiceService) {
    if (!voiceService) return {};
    QPointer<EditorScreen> self(&screen);
    return [this, self, service = std::move(*voiceService)] {
        playback_.stopPreview();
        if (self && self->isVisible() && !speechTools_) speechTools_ = showSpeechToolsDialog(*self, service);
    };
}

// Serves the exporter and the open-editor entry, the two paths that release players with
// stopPreview(true). The seek targets the position already held, so a playhead left at 4 s stays
// at 4 s.
bool EditorPanels::restorePreview() {
    if (playback_.preview().isDisposed()) return false;
    // A seek ends the release: the players come back at the playhead.
    playback_.preview().seekPreview(playback_.preview().position());
    return true;
}

void EditorPanels::addToolbar(EditorScreen& screen, std::function<void(QWidget*)> openCaptureApp,
                              std::optional<VoiceServiceConfig> voiceService) {
    EditorController& controller = screen.controller();
    QPointer<EditorScreen> self(&screen);
    // Made before the toolbar because lambdas below copy its raw pointer without owning it. The
    // toolbar goes with the view, and the screen calls its cancel before dropping the panels, so
    // export_ outlives both uses.
    export_ = std::make_unique<EditorExport>(
        controller,
        EditorExportSteps{
            .askSettings = [self](const ExportSettings& current) -> std::optional<ExportSettings> {
                return self ? showExportDialog(self, current) : std::nullopt;
            },
            .askDestination = [self]() -> std::optional<QString> {
                return self ? chooseExportDestination(self) : std::nullopt;
            },
            // The players let their files go while the export reads them, and come back at the
            // playhead afterwards.
            .stopPreview = [this] { playback_.stopPreview(true); },
            .restorePreview = [this] { return restorePreview(); },
            // The controller's exporting flag already resends the close protection.
            .refreshCloseProtection = {},
        });
    QObject::connect(export_.get(), &EditorExport::changed, &screen, [self, exporter = export_.get()] {
        if (!self) return;
        self->setExportState(exporter->status());
    });
    QObject::connect(export_.get(), &EditorExport::snackBar, &screen, [self](const QString& message) {
        if (self) self->showEditorSnackBar(message);
    });
    screen.setExportCancel([exporter = export_.get()] { exporter->cancelExport(); });

    // An absent openCaptureApp is passed on as an empty function, since a lambda around it would
    // look callable and throw bad_function_call when invoked.
    MonitorToolbarActions actions{
        .importMedia = [&controller, host = host_] { importMediaAction(controller, host); },
        .saveCompositionPng =
            [&controller, self, this] {
                // Unlike the export, the capture stops playback without asking for the players'
                // release, so it gets no restore step.
                if (!self) return;
                saveCompositionPng(controller, {.stopPreview = [this] { playback_.stopPreview(); },
                                                .choosePath = dialogSavePathChooser(self),
                                                .notice =
                                                    [self](const QString& message) {
                                                        if (self) self->showEditorSnackBar(message);
                                                    }});
            },
        .openCaptureApp = openCaptureApp ? std::function<void()>([self, openCaptureApp] {
            if (self) openCaptureApp(self);
        })
                                         : std::function<void()>(),
        .openSpeechTools = openSpeechToolsAction(screen, std::move(voiceService)),
        .exportTimeline = [exporter = export_.get()] { exporter->exportTimelineFromEditor(); },
    };
    screen.view().header().toolbarArea()->addWidget(new MonitorToolbar(controller, std::move(actions)));
}

EditorPanels::~EditorPanels() {
    delete speechTools_;  // cancels its jobs while the editor they work on still exists
    // The shuttle was built on playback_, so its timer stops before the preview under it is
    // disposed.
    shuttle_.stopRewindTimer();
    playback_.disposePreviewController();
}

}  // namespace kavro
