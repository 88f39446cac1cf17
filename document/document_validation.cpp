/*
 * Checks a document's tracks, media, clips and folders against fixed limits and throws FormatError
 * at the first rule broken. Yes/no helpers such as hasValidTimes feed require, which turns a false
 * answer into the exception. validateTracks has to run before validateTimelineClips: it bounds the
 * clip times and establishes unique ids, and the later transition checks do plain arithmetic that
 * counts on this. An overlap is judged in two steps: validateOverlaps lets it through when the
 * later clip names a transition, then validateTransitionPlacement measures it exactly.
 */
#include "document/document_validation.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "document/checked_math.h"
#include "document/format_error.h"
#include "document/text_rules.h"
#include "document/time_limits.h"
#include "document/track_order.h"

namespace kavro {
namespace {

constexpr const char* kInvalidTracks = "Timeline multipiste invalide.";
constexpr std::size_t kMaxClips = 500;
constexpr std::size_t kMaxAssets = 500;
constexpr std::size_t kMaxTracks = 16;
constexpr std::size_t kMaxTracksPerKind = 8;
constexpr std::size_t kMaxTrackLabel = 40;
constexpr std::size_t kMaxAssetLabel = 120;
constexpr std::size_t kMaxClipLabel = 120;
constexpr std::size_t kMaxClipText = 500;
constexpr std::size_t kMaxFolders = 64;
constexpr std::size_t kMaxFolderLabel = 80;
constexpr std::size_t kMaxMaskPoints = 64;
constexpr std::int64_t kMinTransitionMs = 34;
constexpr std::int64_t kMaxTransitionMs = 5000;

void require(bool rule, const char* message) {
    if (!rule) throw FormatError(message);
}

// Both ends are allowed; NaN and the infinities fail.
bool within(double value, double lowest, double highest) {
    return std::isfinite(value) && value >= lowest && value <= highest;
}

// The keys are views of the records' ids and the values point at the records, so the list must
// outlive the index. With duplicate ids the first record would win, which is why uniqueness is
// checked before an index is built.
template <class T>
std::unordered_map<std::string_view, const T*> indexById(const SharedList<T>& records) {
    std::unordered_map<std::string_view, const T*> index;
    index.reserve(records.size());
    for (const auto& record : records) index.emplace(record.id, &record);
    return index;
}

template <class T>
bool idsAreUnique(const SharedList<T>& records) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(records.size());
    // insert reports false for an id already seen, which ends the scan at the first duplicate.
    return std::all_of(records.begin(), records.end(), [&](const T& r) { return seen.insert(r.id).second; });
}

// Example: startMs 1000, endMs 4000 and atMs 500 give a length of 3000 and a timeline end of 3500.
// Fades of 1000 and 2000 just fit; one more millisecond fails.
bool hasValidTimes(const TimelineClip& clip) {
    if (clip.startMs < 0) return false;
    const auto length = checkedSub(clip.endMs, clip.startMs);
    if (!length || *length < 1 || clip.endMs > kMaxTimelineMs || clip.atMs < 0) return false;
    // A plain sum could overflow for an atMs near the 64-bit limit, which is undefined behaviour,
    // before the limit is even compared.
    const auto end = checkedAdd(clip.atMs, *length);
    if (!end || *end > kMaxTimelineMs) return false;
    const auto fades = checkedAdd(clip.fadeInMs, clip.fadeOutMs);
    return clip.fadeInMs >= 0 && clip.fadeOutMs >= 0 && fades && *fades <= *length;
}

// The limits for opacity, scale, x and y match those in animationChannelRanges, so plain and
// keyframed values obey the same bounds. Change them together.
bool hasValidProperties(const TimelineClip& clip) {
    return within(clip.volume, 0, 1) && within(clip.opacity, 0, 1) && within(clip.scale, 0.01, 5) &&
           within(clip.x, -2, 3) && within(clip.y, -2, 3) && within(clip.fontSize, 12, 240) &&
           utf16Length(clip.text) <= kMaxClipText && !containsNul(clip.text);
}

// A text clip has no media item, needs visible text, starts at source time 0 and sits on a video
// track. Any other clip needs an existing item of its own kind that lasts at least until endMs.
bool hasValidSource(const TimelineClip& clip, const TimelineTrack& track,
                    const std::unordered_map<std::string_view, const ProjectAsset*>& assets) {
    if (clip.kind == ClipKind::text) {
        return clip.assetId.empty() && !isBlank(clip.text) && clip.startMs == 0 && isVideoTrack(track);
    }
    const auto asset = assets.find(clip.assetId);
    if (asset == assets.end()) return false;
    const ProjectAsset& item = *asset->second;
    return item.kind == clip.kind && item.durationMs >= clip.endMs &&
           (clip.kind == ClipKind::audio) == (track.kind == TrackKind::audio);
}

void validateTrackCounts(const SharedList<TimelineTrack>& tracks) {
    const auto videos = static_cast<std::size_t>(std::count_if(tracks.begin(), tracks.end(), isVideoTrack));
    require(videos <= kMaxTracksPerKind, kInvalidTracks);
    // The tracks that are not video are counted by subtraction, which cannot go below zero because
    // the videos are part of the total.
    require(tracks.size() - videos <= kMaxTracksPerKind, kInvalidTracks);
}

void validateOverlaps(const SharedList<TimelineClip>& clips, const SharedList<TimelineTrack>& tracks,
                      const TrackOrder& order) {
    for (const auto& track : tracks) {
        const auto& onTrack = order.clipsOf(track.id);
        for (std::size_t k = 1; k < onTrack.size(); ++k) {
            const TimelineClip& previous = clips[onTrack[k - 1]];
            const TimelineClip& clip = clips[onTrack[k]];
            // Clips may touch: with the previous clip ending at 5000, a start at 5000 passes,
            // while 4500 needs a transition. Its length is not compared with the overlap here.
            require(clip.atMs >= clipTimelineEnd(previous) || clip.transition.kind != "none", kInvalidTracks);
        }
    }
}

// Follows the parents up to a folder without one, remembering each id passed. With a inside b and
// b inside a, the chain from a adds b, then fails to add a again, so the loop ends with an
// exception instead of running forever.
void validateFolderChain(const MediaFolder& folder,
                         const std::unordered_map<std::string_view, const MediaFolder*>& folders) {
    std::unordered_set<std::string_view> chain{folder.id};
    const MediaFolder* current = &folder;
    while (!current->parent.empty()) {
        require(chain.insert(current->parent).second, "Dossiers circulaires.");
        // An ancestor later in the list has not had its own parent checked yet, so the lookup can
        // fail here even though the starting folder passed.
        const auto parent = folders.find(current->parent);
        require(parent != folders.end(), "Dossier invalide.");
        current = parent->second;
    }
}

void validateFolders(const SharedList<MediaFolder>& folders, const SharedList<ProjectAsset>& assets) {
    require(folders.size() <= kMaxFolders && idsAreUnique(folders), "Dossiers de projet invalides.");
    const auto byId = indexById(folders);
    for (const auto& folder : folders) {
        require(isIdentifier(folder.id) && !isBlank(folder.label) &&
                    utf16Length(folder.label) <= kMaxFolderLabel && !containsNul(folder.label) &&
                    (folder.parent.empty() || byId.count(folder.parent) != 0),
                "Dossier invalide.");
        validateFolderChain(folder, byId);
    }
    // An empty folder id means the item lies in no folder.
    for (const auto& asset : assets) {
        require(asset.folder.empty() || byId.count(asset.folder) != 0, "Dossier de média absent.");
    }
}

// A transition joins the clip to the one just before it on its track: it equals their overlap, is
// shorter than that clip, and overlaps nothing earlier.
void validateTransitionPlacement(const SharedList<TimelineClip>& clips, std::size_t index,
                                 const TrackOrder& order) {
    const TimelineClip& clip = clips[index];
    if (clip.transition.kind == "none") return;
    constexpr const char* kMisplaced = "Placez la transition entre deux clips voisins.";
    const auto& onTrack = order.clipsOf(clip.trackId);
    const std::size_t place = order.placeOf(index);
    // The first clip on a track has nothing to join.
    require(place > 0, kMisplaced);
    const TimelineClip& previous = clips[onTrack[place - 1]];
    // Example: the previous clip ends at 5000 and this one starts at 4500, so the overlap and the
    // duration must both be 500 and the previous clip longer than that. A gap gives a negative
    // overlap, which can't equal a duration validateTransition has accepted.
    const std::int64_t overlap = clipTimelineEnd(previous) - clip.atMs;
    require(overlap == clip.transition.durationMs && clip.transition.durationMs < clipLength(previous),
            kMisplaced);
    // Without this a clip could also cover the end of the clip two places back, putting three
    // clips on the track at once.
    if (place > 1) require(clip.atMs >= clipTimelineEnd(clips[onTrack[place - 2]]), kMisplaced);
}

}  // namespace

void validateTracks(const SharedList<TimelineClip>& clips, const SharedList<TimelineTrack>& tracks,
                    const SharedList<ProjectAsset>& assets) {
    require(clips.size() <= kMaxClips && assets.size() <= kMaxAssets, kInvalidTracks);
    require(!tracks.empty() && tracks.size() <= kMaxTracks, kInvalidTracks);
    // Must precede the indexes below, where each id has to stand for a single record.
    require(idsAreUnique(clips) && idsAreUnique(assets) && idsAreUnique(tracks), kInvalidTracks);
    validateTrackCounts(tracks);
    for (const auto& track : tracks) {
        const std::size_t label = utf16Length(track.label);
        require(isIdentifier(track.id) && label >= 1 && label <= kMaxTrackLabel && !containsNul(track.label),
                kInvalidTracks);
    }
    for (const auto& asset : assets) {
        const std::size_t label = utf16Length(asset.label);
        require(isIdentifier(asset.id) && label >= 1 && label <= kMaxAssetLabel &&
                    !containsNul(asset.label) && asset.durationMs >= 1 &&
                    asset.durationMs <= kMaxTimelineMs && asset.kind != ClipKind::text,
                kInvalidTracks);
    }
    const auto tracksById = indexById(tracks);
    const auto assetsById = indexById(assets);
    for (const auto& clip : clips) {
        const auto track = tracksById.find(clip.trackId);
        // This check must stay ahead of the next one, which dereferences `track`.
        require(isIdentifier(clip.id) && utf16Length(clip.label) <= kMaxClipLabel &&
                    !containsNul(clip.label) && track != tracksById.end(),
                kInvalidTracks);
        require(hasValidTimes(clip) && hasValidProperties(clip) &&
                    hasValidSource(clip, *track->second, assetsById),
                kInvalidTracks);
    }
    // Comes last, once the clips' times and track ids have passed.
    validateOverlaps(clips, tracks, TrackOrder(clips));
}

void validateTimelineClips(const SharedList<TimelineClip>& clips, const SharedList<ProjectAsset>& assets,
                           const SharedList<MediaFolder>& folders) {
    validateFolders(folders, assets);
    const TrackOrder order(clips);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const TimelineClip& clip = clips[i];
        validateColorGrade(clip.grade);
        validateMask(clip.mask);
        // Has to run before the placement check, which relies on a duration of at least
        // kMinTransitionMs for any kind but "none".
        validateTransition(clip.transition, clipLength(clip));
        require(within(clip.rotation, -3600, 3600), "Rotation invalide.");
        validateTransitionPlacement(clips, i, order);
    }
}

void validateColorGrade(const ColorGrade& grade) {
    require(within(grade.exposure, -4, 4) && within(grade.saturation, 0, 2) &&
                within(grade.brightness, -1, 1) && within(grade.contrast, -1, 1) &&
                within(grade.temperature, -1, 1) && within(grade.vibrance, -1, 1),
            "Correction couleur invalide.");
}

void validateMask(const ClipMask& mask) {
    constexpr const char* kInvalidMask = "Masque invalide.";
    static const std::unordered_set<std::string_view> kKinds{"none", "rectangle", "ellipse", "rounded",
                                                             "pen"};
    require(kKinds.count(mask.kind) != 0, kInvalidMask);
    // The box is checked for each kind, "none" and "pen" included. Its edges must differ: left
    // equal to right is refused.
    require(within(mask.left, 0, 1) && within(mask.top, 0, 1) && within(mask.right, 0, 1) &&
                within(mask.bottom, 0, 1) && mask.left < mask.right && mask.top < mask.bottom &&
                within(mask.radius, 0, 0.5),
            kInvalidMask);
    const bool pen = mask.kind == "pen";
    // A pen mask needs 3 to 64 points; the other kinds must have none, so leftover points are
    // refused.
    require(mask.points.size() <= kMaxMaskPoints && (pen ? mask.points.size() >= 3 : mask.points.empty()),
            kInvalidMask);
    for (const auto& point : mask.points) {
        require(within(point.x, 0, 1) && within(point.y, 0, 1) && within(point.inX, -1, 1) &&
                    within(point.inY, -1, 1) && within(point.outX, -1, 1) && within(point.outY, -1, 1),
                "Tangente de masque invalide.");
    }
}

// "none" goes with a duration of exactly 0. The other kinds take 34 to 5000 ms and must be shorter
// than the clip: for a clip of 1000 ms, 999 passes and 1000 does not.
void validateTransition(const ClipTransition& transition, std::int64_t clipLength) {
    static const std::unordered_set<std::string_view> kKinds{"none", "dissolve", "dip", "slide"};
    const std::int64_t ms = transition.durationMs;
    const bool none = transition.kind == "none";
    require(kKinds.count(transition.kind) != 0 && ms >= 0 && ms <= kMaxTransitionMs &&
                (none ? ms == 0 : ms >= kMinTransitionMs && ms < clipLength),
            "Transition invalide.");
}

// A size equal to the limit still passes.
void validateDocumentSize(std::int64_t encodedBytes) {
    require(encodedBytes <= kMaxDocumentBytes,
            "Projet trop volumineux : simplifiez les images clés ou les masques.");
}

}  // namespace kavro
