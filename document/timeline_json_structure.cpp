#include "document/timeline_json_structure.h"

#include <array>

#include "document/format_error.h"

namespace kavro {
namespace {

using enum JsonType;

constexpr const char* kUnsupported = "Version ou contenu de projet non pris en charge.";

// A version 3 clip's keys in the order they are written. Version 2 clips have the first 17, version 1
// clips the first 5.
constexpr std::array<JsonKey, 22> kClipKeys{{
    {"id", string},       {"assetId", string},   {"label", string},    {"startMs", integer}, {"endMs", integer},
    {"atMs", integer},    {"trackId", string},   {"kind", string},     {"volume", number},   {"opacity", number},
    {"scale", number},    {"x", number},         {"y", number},        {"fadeInMs", integer}, {"fadeOutMs", integer},
    {"text", string},     {"fontSize", number},  {"rotation", number}, {"animation", object}, {"grade", object},
    {"mask", object},     {"transition", object},
}};
constexpr std::size_t kVersion2ClipKeys = 17;
constexpr std::size_t kVersion1ClipKeys = 5;

constexpr std::array<JsonKey, 6> kTrackKeys{{
    {"id", string}, {"label", string}, {"kind", string}, {"muted", boolean}, {"hidden", boolean}, {"locked", boolean},
}};
constexpr std::array<JsonKey, 5> kAssetKeys{{
    {"id", string}, {"label", string}, {"kind", string}, {"durationMs", integer}, {"folder", string},
}};
constexpr std::array<JsonKey, 3> kFolderKeys{{{"id", string}, {"label", string}, {"parent", string}}};
constexpr std::array<JsonKey, 6> kGradeKeys{{
    {"brightness", number}, {"exposure", number}, {"contrast", number},
    {"saturation", number}, {"temperature", number}, {"vibrance", number},
}};
constexpr std::array<JsonKey, 2> kTransitionKeys{{{"kind", string}, {"durationMs", integer}}};
constexpr std::array<JsonKey, 8> kMaskKeys{{
    {"kind", string}, {"left", number},   {"top", number},       {"right", number},
    {"bottom", number}, {"radius", number}, {"inverted", boolean}, {"points", list},
}};
constexpr std::array<JsonKey, 6> kMaskPointKeys{{
    {"x", number}, {"y", number}, {"inX", number}, {"inY", number}, {"outX", number}, {"outY", number},
}};
constexpr std::array<JsonKey, 3> kKeyframeKeys{{{"ms", integer}, {"value", number}, {"ease", string}}};
constexpr std::array<JsonKey, 2> kVersion1DocumentKeys{{{"version", integer}, {"clips", list}}};
constexpr std::array<JsonKey, 4> kVersion2DocumentKeys{{
    {"version", integer}, {"clips", list}, {"tracks", list}, {"assets", list},
}};
constexpr std::array<JsonKey, 5> kVersion3DocumentKeys{{
    {"version", integer}, {"clips", list}, {"tracks", list}, {"assets", list}, {"folders", list},
}};

void require(bool shape) {
    if (!shape) throw FormatError(kUnsupported);
}

template <std::size_t N>
void requireEach(const Json& list, const std::array<JsonKey, N>& keys, std::size_t count = N) {
    for (const auto& item : list) require(hasExactKeys(item, std::span(keys).first(count)));
}

void checkAnimation(const Json& animation) {
    for (const auto& [channel, keyframes] : animation.items()) {
        require(keyframes.is_array());
        requireEach(keyframes, kKeyframeKeys);
    }
}

void checkVersion3ClipParts(const Json& clip) {
    require(hasExactKeys(clip.at("grade"), kGradeKeys));
    require(hasExactKeys(clip.at("transition"), kTransitionKeys));
    const Json& mask = clip.at("mask");
    require(hasExactKeys(mask, kMaskKeys));
    requireEach(mask.at("points"), kMaskPointKeys);
    checkAnimation(clip.at("animation"));
}

void checkClips(const Json& clips, std::int64_t version) {
    const std::size_t keys = version == 3 ? kClipKeys.size() : kVersion2ClipKeys;
    for (const auto& clip : clips) {
        require(hasExactKeys(clip, std::span(kClipKeys).first(keys)));
        require(clip.at("atMs").get<std::int64_t>() >= 0);
        if (version == 3) checkVersion3ClipParts(clip);
    }
}

std::int64_t versionOf(const Json& document) {
    require(document.is_object());
    const auto version = document.find("version");
    require(version != document.end() && hasJsonType(*version, integer));
    return version->get<std::int64_t>();
}

}  // namespace

std::int64_t checkTimelineStructure(const Json& document) {
    const std::int64_t version = versionOf(document);
    if (version == 1) {
        require(hasExactKeys(document, kVersion1DocumentKeys));
        requireEach(document.at("clips"), kClipKeys, kVersion1ClipKeys);
        return version;
    }
    require(version == 2 || version == 3);
    if (version == 3) {
        require(hasExactKeys(document, kVersion3DocumentKeys));
    } else {
        require(hasExactKeys(document, kVersion2DocumentKeys));
    }
    requireEach(document.at("tracks"), kTrackKeys);
    requireEach(document.at("assets"), kAssetKeys, version == 3 ? kAssetKeys.size() : kAssetKeys.size() - 1);
    checkClips(document.at("clips"), version);
    if (version == 3) requireEach(document.at("folders"), kFolderKeys);
    return version;
}

}  // namespace kavro
