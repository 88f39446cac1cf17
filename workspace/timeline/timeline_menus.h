#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "document/timeline_clip.h"
#include "document/timeline_track.h"
#include "workspace/timeline/timeline_gaps.h"

namespace kavro {

enum class TimelineMenuIcon { none, split };

// One row of the timeline's popup menu; an entry without a value is a divider.
struct TimelineMenuEntry {
    std::optional<std::string> value;
    std::string label;
    std::string shortcut;
    bool enabled = true;
    TimelineMenuIcon icon = TimelineMenuIcon::none;

    bool isDivider() const { return !value; }
    bool operator==(const TimelineMenuEntry&) const = default;
};

TimelineMenuEntry timelineMenuDivider();

// The clip menu: split, split all, the sound entries of video clips, speed, copy and paste of the
// effects, delete. `linked` is set for the tiles of a linked audio lane, whose delete only mutes.
std::vector<TimelineMenuEntry> clipMenuEntries(const TimelineClip& clip, bool editingAllowed, bool linked,
                                               bool clipboardHoldsClip);

// "one" closes the gap (not on a locked track), "all" closes every gap of the montage.
std::vector<TimelineMenuEntry> gapMenuEntries(const TimelineGap& gap, bool editingAllowed, bool trackLocked);

// "remove" deletes the track.
std::vector<TimelineMenuEntry> trackMenuEntries(bool editable, bool trackLocked);

// The question asked before "remove" takes clips with it: "3 clip(s) seront retirés du montage. Les
// fichiers originaux sont conservés."
std::string deleteTrackConfirmText(std::size_t clipCount);

// 12 + 36 per entry + 9 per divider.
double timelineMenuHeight(const std::vector<TimelineMenuEntry>& entries);
inline constexpr double kTimelineMenuWidth = 286.0;

struct MenuPlacement {
    double left = 0.0;
    double top = 0.0;
    bool operator==(const MenuPlacement&) const = default;
};

// Keeps the menu 4 px inside the window whenever it fits.
MenuPlacement timelineMenuPlacement(double x, double y, double menuHeight, double windowWidth,
                                    double windowHeight);

// `target` with the look of `source`: opacity, scale, position, rotation, grade and mask, and the
// source's animation already moved to the target's source time.
TimelineClip clipWithPastedEffects(const TimelineClip& target, const TimelineClip& source,
                                   const ClipAnimation& shiftedAnimation);

}  // namespace kavro
