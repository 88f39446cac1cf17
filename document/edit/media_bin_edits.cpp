/*
 * Builds new media item and folder lists and hands them to copyTimelineWith, leaving the document
 * passed in as it was. Most edits walk a list with a callback that returns std::nullopt for an
 * entry to keep and a rebuilt entry for a match. An unknown folder id makes renaming or removing a
 * folder throw, while an unknown item id simply matches nothing. Removing an item is the one edit
 * that goes through the clips first.
 */
#include "document/edit/media_bin_edits.h"

#include <algorithm>
#include <stdexcept>

#include "document/edit/clip_split_delete.h"
#include "document/format_error.h"
#include "document/timeline_json_reader.h"
#include "document/timeline_json_writer.h"
#include "document/uuid.h"

namespace kavro {
namespace {

// Turns findById's null into std::out_of_range rather than a FormatError, so a wrong id counts as
// the caller's mistake and not as a message for the user.
const MediaFolder& folderById(const TimelineDocument& document, std::string_view folderId) {
    const MediaFolder* folder = findById(document.folders(), folderId);
    if (!folder) throw std::out_of_range("no media folder with that id");
    return *folder;
}

std::string trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at `begin`, so a text of white space alone gives an empty range
    // instead of a reversed one. "  Rushes 2\n" becomes "Rushes 2"; inner spaces stay.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

}  // namespace

TimelineDocument renameMediaItem(const TimelineDocument& document, std::string_view itemId,
                                 const std::string& newLabel) {
    auto assets = document.assets().transformed([&](const ProjectAsset& item) -> std::optional<ProjectAsset> {
        if (item.id != itemId) return std::nullopt;
        Json json = assetToJson(item);
        json["label"] = newLabel;
        return assetFromJson(json);
    });
    return copyTimelineWith(document, {.assets = std::move(assets)});
}

TimelineDocument removeAssetEdit(const TimelineDocument& document, std::string_view itemId) {
    // The ids are gathered before anything is removed, so one clip on a locked track refuses the
    // whole edit.
    std::vector<std::string> clipIds;
    for (const TimelineClip& clip : document.clips()) {
        if (clip.assetId != itemId) continue;
        if (trackById(document, clip.trackId).locked) {
            throw FormatError("Ce média est utilisé sur une piste verrouillée.");
        }
        clipIds.push_back(clip.id);
    }
    TimelineDocument next = document;
    // Each removal starts from the result of the one before. The item goes last, so no step leaves
    // a clip whose item is gone.
    for (const std::string& clipId : clipIds) next = removeClipById(next, clipId);
    auto assets = next.assets().filtered([&](const ProjectAsset& item) { return item.id != itemId; });
    return copyTimelineWith(next, {.assets = std::move(assets)});
}

TimelineDocument moveAssetToFolderEdit(const TimelineDocument& document, std::string_view itemId,
                                       const std::string& folderId) {
    auto assets = document.assets().transformed([&](const ProjectAsset& item) -> std::optional<ProjectAsset> {
        if (item.id != itemId) return std::nullopt;
        return copyAssetWith(item, folderId);
    });
    return copyTimelineWith(document, {.assets = std::move(assets)});
}

TimelineDocument addMediaFolder(const TimelineDocument& document, const std::string& parentId) {
    auto folders = document.folders().appended(MediaFolder{newUuidV4(), "Nouveau dossier", parentId});
    return copyTimelineWith(document, {.folders = std::move(folders)});
}

bool renamesMediaFolder(const TimelineDocument& document, std::string_view folderId,
                        const std::string& name) {
    const std::string label = trimmed(name);
    const MediaFolder* folder = findById(document.folders(), folderId);
    // An unknown folder with a non-blank name counts as a rename; renameMediaFolder then throws
    // for it.
    return !label.empty() && (!folder || folder->label != label);
}

TimelineDocument renameMediaFolder(const TimelineDocument& document, std::string_view folderId,
                                   const std::string& name) {
    // Called only for its exception: without it an unknown id would match nothing and pass as a
    // successful rename.
    folderById(document, folderId);
    const std::string label = trimmed(name);
    auto folders =
        document.folders().transformed([&](const MediaFolder& folder) -> std::optional<MediaFolder> {
            if (folder.id != folderId) return std::nullopt;
            return MediaFolder{folder.id, label, folder.parent};
        });
    return copyTimelineWith(document, {.folders = std::move(folders)});
}

TimelineDocument removeMediaFolder(const TimelineDocument& document, std::string_view folderId) {
    const MediaFolder removed = folderById(document, folderId);
    auto folders = document.folders()
                       .filtered([&](const MediaFolder& folder) { return folder.id != folderId; })
                       .transformed([&](const MediaFolder& folder) -> std::optional<MediaFolder> {
                           // Only direct children move up. With A > B > C > D, removing B puts C
                           // under A, and D stays in C.
                           if (folder.parent != folderId) return std::nullopt;
                           return MediaFolder{folder.id, folder.label, removed.parent};
                       });
    auto assets = document.assets().transformed([&](const ProjectAsset& item) -> std::optional<ProjectAsset> {
        if (item.folder != folderId) return std::nullopt;
        return copyAssetWith(item, removed.parent);
    });
    // Both lists change in one copy, so no document in between has an item pointing to the dropped
    // folder.
    return copyTimelineWith(document, {.assets = std::move(assets), .folders = std::move(folders)});
}

// Clips on locked tracks count too, although removeAssetEdit refuses the item in that case.
std::size_t clipsUsingItem(const TimelineDocument& document, std::string_view itemId) {
    const auto& clips = document.clips();
    return static_cast<std::size_t>(std::count_if(
        clips.begin(), clips.end(), [&](const TimelineClip& clip) { return clip.assetId == itemId; }));
}

}  // namespace kavro
