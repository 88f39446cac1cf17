/*
 * Checks the bin's menu entries and its drag and drop helpers as plain data, with no window shown.
 * The menu builders turn an edit flag, and for an item the document too, into a list of entries
 * that the tests compare. For drags, one helper packs an asset into mime data and the timeline's
 * own reader unpacks it, so both ends of the format are tested together. Dropped files go from
 * mime data to a list of paths.
 */
#include "workspace/mediabin/media_bin_menus.h"

#include <gtest/gtest.h>

#include <QUrl>

#include "document/tests/document_builders.h"
#include "workspace/mediabin/media_drag_item.h"
#include "workspace/mediabin/media_import.h"
#include "workspace/timeline/timeline_drag_mime.h"

namespace kavro {
namespace {

TEST(MediaItemMenu, CommandsThenTheRootThenEveryFolderInDocumentOrder) {
    auto parts = test::simpleParts();
    // Nested in f1, yet the menu lists it flat, after f1 and without its parent's name.
    parts.folders.push_back(MediaFolder{"f2", "Sons", "f1"});
    const auto entries = mediaItemMenu(parts.build(), true);
    const std::vector<MediaMenuEntry> expected{
        {"!relink", "Relier le média", true},   {"!rename", "Renommer", true},
        {"!remove", "Retirer du projet", true}, {std::nullopt, "", false},
        {"", "Déplacer à la racine", true},     {"f1", "Dossier : Rushes", true},
        {"f2", "Dossier : Sons", true},
    };
    EXPECT_EQ(entries, expected);
}

TEST(MediaItemMenu, OnlyRelinkStaysEnabledWhileEditingIsNotAllowed) {
    for (const MediaMenuEntry& entry : mediaItemMenu(test::simpleParts().build(), false)) {
        // The divider has no value, and reading *entry.value below would be undefined for it.
        if (!entry.value) continue;
        EXPECT_EQ(entry.enabled, *entry.value == "!relink") << entry.label.toStdString();
    }
}

TEST(MediaBinMenus, BackgroundAndFolderMenusFollowTheEditGate) {
    const auto bin = mediaBinMenu(false);
    ASSERT_EQ(bin.size(), 2u);
    EXPECT_EQ(bin[0], (MediaMenuEntry{"folder", "Nouveau dossier", false}));
    EXPECT_EQ(bin[1], (MediaMenuEntry{"import", "Importer des médias", false}));
    const auto folder = mediaFolderMenu(true);
    ASSERT_EQ(folder.size(), 2u);
    EXPECT_EQ(folder[0], (MediaMenuEntry{"rename", "Renommer ici", true}));
    EXPECT_EQ(folder[1], (MediaMenuEntry{"remove", "Retirer le dossier, conserver les médias", true}));
    EXPECT_FALSE(mediaFolderMenu(false)[0].enabled);
}

// The bin's drag is read by the timeline as a media item: kind, id, length (5 s for an image), label
// and no grab offset; a folder row takes only a drag with a well-formed media item id.
TEST(MediaDragItem, TheTimelineReadsTheKindIdLengthLabelAndOffset) {
    const auto video = mediaDragMimeData(ProjectAsset{"m1", "Plage", "", 12000, ClipKind::video});
    EXPECT_EQ(dragItemFromMime(*video),
              (TimelineDragItem{ClipKind::video, std::nullopt, "m1", 12000, "Plage", 0}));
    // 216'000'000 ms is 60 hours; the drag must not carry the asset's stored length here.
    const auto image = mediaDragMimeData(ProjectAsset{"i1", "Logo", "", 216'000'000, ClipKind::image});
    EXPECT_EQ(dragItemFromMime(*image)->lengthMs, 5000);
    EXPECT_EQ(draggedMediaItemId(*video), "m1");

    QMimeData text;
    text.setText("m1");
    QMimeData clip;
    // A well-formed timeline drag, but it names a clip and no media item.
    writeDragItem(clip, TimelineDragItem{ClipKind::video, "c1", std::nullopt, 1000, "Plan", 0});
    QMimeData forged;
    // Same shape as a real media drag; the id alone gets it refused.
    writeDragItem(forged, TimelineDragItem{ClipKind::video, std::nullopt, "../x", 1000, "x", 0});
    for (const QMimeData* refused : {&text, &clip, &forged}) EXPECT_FALSE(draggedMediaItemId(*refused));
}

TEST(DroppedFiles, OnlyLocalFilesInTheirOrder) {
    QMimeData data;
    // The web address is skipped without ending the list, and the space in the last name comes
    // back as a space, not as %20.
    data.setUrls({QUrl::fromLocalFile("/home/u/b.mp4"), QUrl("https://example.org/a.mp4"),
                  QUrl::fromLocalFile("/home/u/a b.wav")});
    EXPECT_EQ(droppedLocalFiles(data), (QStringList{"/home/u/b.mp4", "/home/u/a b.wav"}));
}

}  // namespace
}  // namespace kavro
