#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/edit/clip_placement.h"
#include "document/edit/clip_split_delete.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {

// The editor's edit actions: each builds its command from the document current when it runs and
// submits it through the gate, so each is one undoable edit or one status message.

// Placement (a media item dropped on a lane, a clip tile dropped on a lane, a file dropped from the
// desktop after its import, the text tool at the playhead).
EditOutcome placeAssetOnTrack(EditorController& editor, const std::string& assetId,
                              const std::string& trackId, std::int64_t timeMs);
EditOutcome moveDroppedClip(EditorController& editor, const std::string& clipId, const std::string& trackId,
                            std::int64_t timeMs);
EditOutcome placeDroppedAssetEdit(EditorController& editor, const std::string& assetId, ClipKind expectedKind,
                                  const std::optional<MediaDropTarget>& target);
EditOutcome addTextClipEdit(EditorController& editor);

// Edges: a transition with the touching neighbour, or the clip's own fade. Without a kind, the
// editor's default transition kind.
EditOutcome setClipEdgeTransition(EditorController& editor, const std::string& clipId, bool atStart,
                                  std::int64_t lengthMs, std::optional<std::string> kind = std::nullopt,
                                  bool fadeOnly = false);
// A transition preset dropped on a tile's edge: the preset's kind for the default duration.
EditOutcome onClipTileTransitionDrop(EditorController& editor, const std::string& clipId, bool atStart,
                                     const std::string& kind);
// A tile's fade handle dragged to a length: the default kind.
EditOutcome onClipTileFadeHandle(EditorController& editor, const std::string& clipId, bool atStart,
                                 std::int64_t lengthMs);

// Split, delete and gaps.
EditOutcome splitSelectedClipAtPlayhead(EditorController& editor);
EditOutcome splitAllClipsAtPlayhead(EditorController& editor);
EditOutcome onClipTileRazorTap(EditorController& editor, const std::string& clipId,
                               std::int64_t tappedOffsetMs, bool shiftHeld);
EditOutcome deleteSelectedClip(EditorController& editor);
// The given gap or else the selected one; the selection is cleared only when the gap was closed.
EditOutcome closeGap(EditorController& editor, std::optional<TimelineGap> gap = std::nullopt);

// Trims by the timeline tool.
EditOutcome onClipTileSlip(EditorController& editor, const std::string& clipId, std::int64_t deltaMs);
EditOutcome onClipTileRollOrRippleTrim(EditorController& editor, const std::string& clipId, bool atStart,
                                       std::int64_t deltaMs);

// The speed render's edit: the clip swapped onto its rendered item.
EditCommand speedChangeEdit(std::string clipId, ProjectAsset item, double speed);
// Whether a media item is the rendered one.
inline auto isSpeedMediaItem(const ProjectAsset& newItem) { return matchesId(newItem.id); }
// Whether the document holds the rendered item, that is whether the speed edit went through.
bool holdsSpeedMediaItem(const TimelineDocument& document, const ProjectAsset& item);

}  // namespace kavro
