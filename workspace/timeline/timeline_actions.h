#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "workspace/timeline/timeline_editor.h"

namespace kavro {

// The timeline's own edits, each one step through the editor's gate.

// A changed copy of a clip, unless its track (old or new) is locked.
bool applyClipChange(TimelineEditor& editor, const TimelineClip& clip);
// A track header's toggle: the track of that id replaced by the copy.
bool applyTrackChange(TimelineEditor& editor, const TimelineTrack& track);
// The sweep over the whole montage; the selected gap goes once it succeeded.
bool closeAllGapsInEditor(TimelineEditor& editor);

// Selects the gap of the track at that time, or none; true when there was one.
bool selectTimelineGap(TimelineEditor& editor, const std::string& trackId, std::int64_t timeMs);

// Asks "Supprimer la piste ?" and gives the answer; true goes on with the removal.
using ConfirmDeleteTrack = std::function<bool(const QString& text)>;
// Removes the track, after the confirmation when it holds clips.
void removeTrackWithConfirmation(TimelineEditor& editor, const std::string& trackId,
                                 const ConfirmDeleteTrack& confirm);

// Runs the clip menu's choice for that clip (opened from a linked audio lane when `linked`).
void runClipMenuChoice(TimelineEditor& editor, const TimelineClip& clip, const std::string& value,
                       bool linked);

}  // namespace kavro
