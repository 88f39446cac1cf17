/*
 * Walks a decoded document from the outside in and throws at the first object whose keys or value
 * types do not fit its version. Each level relies on the one above: an exact-keys check proves
 * that a member exists and has its type, and only then is the member fetched and its items
 * visited.
 */
#include "document/timeline_json_structure.h"

#include <array>

#include "document/format_error.h"
#include "document/timeline_json_keys.h"

namespace kavro {
namespace {

constexpr const char* kUnsupported = "Version ou contenu de projet non pris en charge.";

void require(bool shape) {
    if (!shape) throw FormatError(kUnsupported);
}

// A member that the exact-keys check has already found.
template <class Ref>
Ref member(const Ref& object, std::string_view key) {
    const auto value = object.find(key);
    require(value.has_value());
    return *value;
}

// The count picks a prefix of keys and must not exceed N: for version 1 clips it is 5 of 22, so id
// to endMs.
template <class Ref, std::size_t N>
void requireEach(const Ref& list, const std::array<JsonKey, N>& keys, std::size_t count = N) {
    list.forEach([&](std::string_view, const Ref& item) {
        require(hasExactKeys(item, std::span(keys).first(count)));
    });
}

// Channel names are free and are not checked; each value must be an array of complete keyframes.
template <class Ref>
void checkAnimation(const Ref& animation) {
    animation.forEach([](std::string_view, const Ref& keyframes) {
        require(keyframes.isArray());
        requireEach(keyframes, kKeyframeKeys);
    });
}

template <class Ref>
void checkVersion3ClipParts(const Ref& clip) {
    require(hasExactKeys(member(clip, "grade"), kGradeKeys));
    require(hasExactKeys(member(clip, "transition"), kTransitionKeys));
    const Ref mask = member(clip, "mask");
    // Must precede the lookup of points, which is visited as a list on the strength of this check.
    require(hasExactKeys(mask, kMaskKeys));
    requireEach(member(mask, "points"), kMaskPointKeys);
    checkAnimation(member(clip, "animation"));
}

template <class Ref>
void checkClips(const Ref& clips, std::int64_t version) {
    const std::size_t keys = version == 3 ? kClipKeys.size() : kVersion2ClipKeys;
    clips.forEach([&](std::string_view, const Ref& clip) {
        require(hasExactKeys(clip, std::span(kClipKeys).first(keys)));
        // The sign matters to the reader, which uses -1 for an absent atMs. Version 1 clips have
        // no such key and do not come through here.
        require(member(clip, "atMs").asInt64() >= 0);
        if (version == 3) checkVersion3ClipParts(clip);
    });
}

template <class Ref>
std::int64_t versionOf(const Ref& document) {
    require(document.isObject());
    const auto version = document.find("version");
    require(version && hasJsonType(*version, JsonType::integer));
    return version->asInt64();
}

}  // namespace

template <class Ref>
std::int64_t checkTimelineStructure(const Ref& document) {
    const std::int64_t version = versionOf(document);
    if (version == 1) {
        require(hasExactKeys(document, std::span(kDocumentKeys).first(kVersion1DocumentKeys)));
        requireEach(member(document, "clips"), kClipKeys, kVersion1ClipKeys);
        return version;
    }
    require(version == 2 || version == 3);
    require(hasExactKeys(
        document,
        std::span(kDocumentKeys).first(version == 3 ? kDocumentKeys.size() : kVersion2DocumentKeys)));
    requireEach(member(document, "tracks"), kTrackKeys);
    requireEach(member(document, "assets"), kAssetKeys,
                version == 3 ? kAssetKeys.size() : kVersion2AssetKeys);
    checkClips(member(document, "clips"), version);
    if (version == 3) requireEach(member(document, "folders"), kFolderKeys);
    return version;
}

// The template's body is in this source file, so another Ref type needs its own line here or it
// will not link.
template std::int64_t checkTimelineStructure(const NlohmannRef&);

}  // namespace kavro
