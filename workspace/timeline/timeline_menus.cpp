/*
 * Builds the timeline menus as plain data and computes their size and place, without any widget.
 * Entries that do not apply to a clip's kind are left out, while those that cannot run at the
 * moment stay listed but disabled. The value strings are what the presenter returns, so the code
 * that handles a choice has to use the same ones.
 */
#include "workspace/timeline/timeline_menus.h"

#include <algorithm>

namespace kavro {

TimelineMenuEntry timelineMenuDivider() { return TimelineMenuEntry{std::nullopt, "", "", false}; }

std::vector<TimelineMenuEntry> clipMenuEntries(const TimelineClip& clip, bool allowed, bool linked,
                                               bool clipboardHoldsClip) {
    const bool isVideo = clip.kind == ClipKind::video;
    // A video at volume 0 counts as having no sound: its sound entries stay in the menu, disabled.
    const bool sound = isVideo && clip.volume > 0;
    std::vector<TimelineMenuEntry> entries{
        {"split", "Scinder à la tête de lecture", "S", allowed, TimelineMenuIcon::split},
        {"all", "Scinder toutes les pistes", "Maj+S", allowed},
    };
    if (isVideo) entries.push_back({"unlink", "Dissocier la vidéo et son audio", "", allowed && sound});
    // Left out for a linked tile, whose delete entry below already carries this label.
    if (isVideo && !linked)
        entries.push_back({"mute-only", "Supprimer seulement le son", "", allowed && sound});
    if (isVideo || clip.kind == ClipKind::audio)
        entries.push_back({"speed", "Vitesse / Durée…", "%", allowed});
    entries.push_back(timelineMenuDivider());
    entries.push_back({"copy", "Copier les effets", "", allowed});
    entries.push_back({"paste", "Coller les effets", "", allowed && clipboardHoldsClip});
    entries.push_back(timelineMenuDivider());
    // The value is "delete" in both cases, so the handler must know whether the tile was linked to
    // tell muting from removal.
    entries.push_back(
        {"delete", linked ? "Supprimer seulement le son" : "Supprimer du montage", "Suppr", allowed});
    return entries;
}

// "all" is also a value of the clip menu, where it means splitting, so a value has meaning only
// together with its menu. A locked track disables "one" but not "all".
std::vector<TimelineMenuEntry> gapMenuEntries(const TimelineGap& gap, bool allowed, bool trackLocked) {
    return {
        {"one", closeGapMenuLabel(gap), "Suppr", allowed && !trackLocked},
        {"all", "Fermer tous les vides", "", allowed},
    };
}

std::vector<TimelineMenuEntry> trackMenuEntries(bool editable, bool trackLocked) {
    return {{"remove", "Supprimer cette piste", "", editable && !trackLocked}};
}

std::string deleteTrackConfirmText(std::size_t clipCount) {
    return std::to_string(clipCount) +
           " clip(s) seront retirés du montage. Les fichiers originaux sont conservés.";
}

// An audio clip's menu has 6 entries and 2 dividers: 12 + 216 + 18 = 246.
double timelineMenuHeight(const std::vector<TimelineMenuEntry>& entries) {
    double height = 12.0;
    for (const TimelineMenuEntry& entry : entries) height += entry.isDivider() ? 9.0 : 36.0;
    return height;
}

MenuPlacement timelineMenuPlacement(double x, double y, double menuHeight, double windowWidth,
                                    double windowHeight) {
    // The inner `max` keeps the upper bound from falling below 4, which `std::clamp` does not
    // allow. A 246 px menu in a 200 px high window gives -50, raised to 4, so the menu starts at 4
    // and runs past the bottom.
    return MenuPlacement{std::clamp(x, 4.0, std::max(4.0, windowWidth - kTimelineMenuWidth - 4.0)),
                         std::clamp(y, 4.0, std::max(4.0, windowHeight - menuHeight - 4.0))};
}

TimelineClip clipWithPastedEffects(const TimelineClip& target, const TimelineClip& source,
                                   const ClipAnimation& shiftedAnimation) {
    // Only the fields named here are passed as changes; timing, volume and the asset are not among
    // them. Designated initialisers must follow the order in which `ClipChanges` declares its
    // fields.
    return copyClipWith(target, ClipChanges{.opacity = source.opacity,
                                            .scale = source.scale,
                                            .x = source.x,
                                            .y = source.y,
                                            .rotation = source.rotation,
                                            .animation = shiftedAnimation,
                                            .grade = source.grade,
                                            .mask = source.mask});
}

}  // namespace kavro
