/*
 * Checks the entries of the clip, gap and track menus, where a menu is placed, and the state of
 * the toolbar items. The builders take plain values and return lists, so no widget is needed. Each
 * list is reduced to short strings that show order and enabling together.
 */
#include "workspace/timeline/timeline_menus.h"

#include <gtest/gtest.h>

#include "document_builders.h"
#include "workspace/timeline/timeline_toolbar_items.h"

namespace kavro {
namespace {

// Entries without a value, the dividers, are written as "-". They are also disabled, so they
// appear as "-(off)" in the expected lists.
std::vector<std::string> values(const std::vector<TimelineMenuEntry>& entries) {
    std::vector<std::string> result;
    for (const auto& e : entries) result.push_back(e.value.value_or("-") + (e.enabled ? "" : "(off)"));
    return result;
}

TEST(ClipMenu, EntriesAndEnablingForEachKind) {
    TimelineClip video = test::clip("c", "m", 0, 1000);
    TimelineClip muted = video;
    muted.volume = 0;
    const TimelineClip audio = test::clip("s", "m", 0, 1000, "a1", ClipKind::audio);
    const TimelineClip text = test::textClip("t", 0, 1000);
    TimelineClip image = test::clip("i", "p", 0, 1000, "v1", ClipKind::image);
    using V = std::vector<std::string>;
    // The three flags after the clip say, in order, whether editing is allowed, whether the menu
    // opens on the linked sound, and whether there is something to paste. With editing refused,
    // paste stays off although the last flag is true.
    const struct {
        const char* what;
        std::vector<TimelineMenuEntry> entries;
        V expected;
    } cases[] = {
        {"video", clipMenuEntries(video, true, false, false),
         V{"split", "all", "unlink", "mute-only", "speed", "-(off)", "copy", "paste(off)", "-(off)",
           "delete"}},
        {"muted video", clipMenuEntries(muted, true, false, true),
         V{"split", "all", "unlink(off)", "mute-only(off)", "speed", "-(off)", "copy", "paste", "-(off)",
           "delete"}},
        {"linked", clipMenuEntries(video, true, true, false),
         V{"split", "all", "unlink", "speed", "-(off)", "copy", "paste(off)", "-(off)", "delete"}},
        {"audio", clipMenuEntries(audio, true, false, false),
         V{"split", "all", "speed", "-(off)", "copy", "paste(off)", "-(off)", "delete"}},
        {"text", clipMenuEntries(text, true, false, false),
         V{"split", "all", "-(off)", "copy", "paste(off)", "-(off)", "delete"}},
        {"image", clipMenuEntries(image, true, false, false),
         V{"split", "all", "-(off)", "copy", "paste(off)", "-(off)", "delete"}},
        {"editing refused", clipMenuEntries(video, false, false, true),
         V{"split(off)", "all(off)", "unlink(off)", "mute-only(off)", "speed(off)", "-(off)", "copy(off)",
           "paste(off)", "-(off)", "delete(off)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(values(c.entries), c.expected) << c.what;
    // The delete entry has the same value in both menus, and its label alone tells that on the
    // linked lane it removes just the sound.
    EXPECT_EQ(clipMenuEntries(video, true, true, false).back().label, "Supprimer seulement le son");
    EXPECT_EQ(clipMenuEntries(video, true, false, false).back().label, "Supprimer du montage");
    EXPECT_EQ(clipMenuEntries(video, true, false, false).front().icon, TimelineMenuIcon::split);
}

TEST(GapAndTrackMenus, TheOneGapEntryAndTheTrackEntryAreOffOnALockedTrack) {
    const TimelineGap gap{"v1", 0, 1500};
    // The second flag allows editing and the third marks the track as locked. A lock turns off the
    // entry for this gap but leaves the sweep over the montage available.
    EXPECT_EQ(values(gapMenuEntries(gap, true, true)), (std::vector<std::string>{"one(off)", "all"}));
    EXPECT_EQ(values(gapMenuEntries(gap, false, false)), (std::vector<std::string>{"one(off)", "all(off)"}));
    EXPECT_EQ(gapMenuEntries(gap, true, false)[0].label, "Supprimer ce vide (1.50 s)");
    EXPECT_EQ(values(trackMenuEntries(true, true)), (std::vector<std::string>{"remove(off)"}));
    EXPECT_EQ(values(trackMenuEntries(true, false)), (std::vector<std::string>{"remove"}));
}

TEST(TimelineMenuPlacement, StaysFourPixelsInsideTheWindow) {
    std::vector<TimelineMenuEntry> entries(5, TimelineMenuEntry{"x", "x", "", true});
    entries.push_back(timelineMenuDivider());
    entries.push_back(timelineMenuDivider());
    // Five entries and two dividers measure 210 px together, the height used in the placements
    // below.
    EXPECT_DOUBLE_EQ(timelineMenuHeight(entries), 210);
    // At the bottom right corner the menu is pushed back by its size and the margin: 720 - 210 - 4
    // = 506 for its top.
    EXPECT_EQ(timelineMenuPlacement(1280, 720, 210, 1280, 720), (MenuPlacement{1280 - 290, 720 - 214}));
    EXPECT_EQ(timelineMenuPlacement(-50, -50, 210, 1280, 720), (MenuPlacement{4, 4}));
    // A window 100 px high would put the top at 100 - 210 - 4 = -114; the margin at the top left
    // wins, so the first entries stay visible.
    EXPECT_EQ(timelineMenuPlacement(100, 100, 210, 200, 100), (MenuPlacement{4, 4}));  // does not fit
}

TEST(TrackMenu, TheDeleteQuestionCountsTheClips) {
    EXPECT_EQ(deleteTrackConfirmText(3),
              "3 clip(s) seront retirés du montage. Les fichiers originaux sont conservés.");
}

TEST(ToolbarItems, EditsFollowTheGateMagnetismAndZoomStayUsable) {
    // Gives one digit per item in toolbar order, so a flag string fixes the number of items and
    // their order as well.
    const auto enabled = [](const ToolbarState& state) {
        std::string flags;
        for (const ToolbarItem& item : timelineToolbarItems(state)) flags += item.enabled ? '1' : '0';
        return flags;
    };
    // With editing refused, position 4, the magnetism button, and the last three stay on.
    // Positions 8 and 9 need the second and third flags as well as the gate, as the next three
    // lines show.
    EXPECT_EQ(enabled({false, true, true, true, TimelineTool::select}), "0000100000111");
    EXPECT_EQ(enabled({true, false, false, true, TimelineTool::select}), "1111111100111");
    EXPECT_EQ(enabled({true, true, false, true, TimelineTool::select}), "1111111110111");
    EXPECT_EQ(enabled({true, false, true, true, TimelineTool::select}), "1111111101111");
    const auto items = timelineToolbarItems({true, false, false, false, TimelineTool::ripple});
    EXPECT_TRUE(items[6].selected);
    EXPECT_FALSE(items[0].selected);
    EXPECT_EQ(items[4].tooltip, "Magnétisme désactivé");
    EXPECT_EQ(timelineToolText(TimelineTool::rolling), "TimelineTool.rolling");
}

}  // namespace
}  // namespace kavro
