#include "document/timeline_json_structure.h"

#include <array>

#include "document/format_error.h"
#include "document/json_tree.h"

namespace kavro {
namespace {

using enum JsonType;

constexpr const char* kUnsupported = "Version ou contenu de projet non pris en charge.";

// A version 3 clip's keys in the order they are written. Version 2 clips have the first 17, version 1
// clips the first 5.
constexpr std::array<JsonKey, 22> kClipKeys{{
    {"id", string},       {"assetId", string},    {"label", string},      {"startMs", integer},
    {"endMs", integer},   {"atMs", integer},      {"trackId", string},    {"kind", string},
    {"volume", number},   {"opacity", number},    {"scale", number},      {"x", number},
    {"y", number},        {"fadeInMs", integer},  {"fadeOutMs", integer}, {"text", string},
    {"fontSize", number}, {"rotation", number},   {"animation", object},  {"grade", object},
    {"mask", object},     {"transition", object},
}};
constexpr std::size_t kVersion2ClipKeys = 17;
constexpr std::size_t kVersion1ClipKeys = 5;

constexpr std::array<JsonKey, 6> kTrackKeys{{
    {"id", string},
    {"label", string},
    {"kind", string},
    {"muted", boolean},
    {"hidden", boolean},
    {"locked", boolean},
}};
constexpr std::array<JsonKey, 5> kAssetKeys{{
    {"id", string},
    {"label", string},
    {"kind", string},
    {"durationMs", integer},
    {"folder", string},
}};
constexpr std::array<JsonKey, 3> kFolderKeys{{{"id", string}, {"label", string}, {"parent", string}}};
constexpr std::array<JsonKey, 6> kGradeKeys{{
    {"brightness", number},
    {"exposure", number},
    {"contrast", number},
    {"saturation", number},
    {"temperature", number},
    {"vibrance", number},
}};
constexpr std::array<JsonKey, 2> kTransitionKeys{{{"kind", string}, {"durationMs", integer}}};
constexpr std::array<JsonKey, 8> kMaskKeys{{
    {"kind", string},
    {"left", number},
    {"top", number},
    {"right", number},
    {"bottom", number},
    {"radius", number},
    {"inverted", boolean},
    {"points", list},
}};
constexpr std::array<JsonKey, 6> kMaskPointKeys{{
    {"x", number},
    {"y", number},
    {"inX", number},
    {"inY", number},
    {"outX", number},
    {"outY", number},
}};
constexpr std::array<JsonKey, 3> kKeyframeKeys{{{"ms", integer}, {"value", number}, {"ease", string}}};
constexpr std::array<JsonKey, 2> kVersion1DocumentKeys{{{"version", integer}, {"clips", list}}};
constexpr std::array<JsonKey, 4> kVersion2DocumentKeys{{
    {"version", integer},
    {"clips", list},
    {"tracks", list},
    {"assets", list},
}};
constexpr std::array<JsonKey, 5> kVersion3DocumentKeys{{
    {"version", integer},
    {"clips", list},
    {"tracks", list},
    {"assets", list},
    {"folders", list},
}};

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

template <class Ref, std::size_t N>
void requireEach(const Ref& list, const std::array<JsonKey, N>& keys, std::size_t count = N) {
    list.forEach([&](std::string_view, const Ref& item) {
        require(hasExactKeys(item, std::span(keys).first(count)));
    });
}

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
    require(hasExactKeys(mask, kMaskKeys));
    requireEach(member(mask, "points"), kMaskPointKeys);
    checkAnimation(member(clip, "animation"));
}

template <class Ref>
void checkClips(const Ref& clips, std::int64_t version) {
    const std::size_t keys = version == 3 ? kClipKeys.size() : kVersion2ClipKeys;
    clips.forEach([&](std::string_view, const Ref& clip) {
        require(hasExactKeys(clip, std::span(kClipKeys).first(keys)));
        require(member(clip, "atMs").asInt64() >= 0);
        if (version == 3) checkVersion3ClipParts(clip);
    });
}

template <class Ref>
std::int64_t versionOf(const Ref& document) {
    require(document.isObject());
    const auto version = document.find("version");
    require(version && hasJsonType(*version, integer));
    return version->asInt64();
}

}  // namespace

template <class Ref>
std::int64_t checkTimelineStructure(const Ref& document) {
    const std::int64_t version = versionOf(document);
    if (version == 1) {
        require(hasExactKeys(document, kVersion1DocumentKeys));
        requireEach(member(document, "clips"), kClipKeys, kVersion1ClipKeys);
        return version;
    }
    require(version == 2 || version == 3);
    if (version == 3) {
        require(hasExactKeys(document, kVersion3DocumentKeys));
    } else {
        require(hasExactKeys(document, kVersion2DocumentKeys));
    }
    requireEach(member(document, "tracks"), kTrackKeys);
    requireEach(member(document, "assets"), kAssetKeys,
                version == 3 ? kAssetKeys.size() : kAssetKeys.size() - 1);
    checkClips(member(document, "clips"), version);
    if (version == 3) requireEach(member(document, "folders"), kFolderKeys);
    return version;
}

template std::int64_t checkTimelineStructure(const NlohmannRef&);
template std::int64_t checkTimelineStructure(const JsonTreeRef&);

}  // namespace kavro
