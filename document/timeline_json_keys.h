/*
 * Fixed tables that tie key names in the document's JSON to the types their values must have,
 * paired with enumerations that give the same keys by position. Older format versions are
 * described as prefixes: a count constant says how many leading entries apply, so one table can
 * serve versions 1 to 3. That makes order part of the meaning, since moving a key across a prefix
 * length changes what an older version accepts. The structure check takes its spans by these
 * counts, and the assertions at the end tie the lengths together.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "document/json_fields.h"

namespace kavro {

// The keys of every object of the document's JSON form, with the types of their values. Each list
// has an enumeration of the same keys in the same order, so a reader can switch on a key's place.

// A version 3 clip's keys in the order they are written. Version 2 clips have the first 17, version 1
// clips the first 5.
enum class ClipKey : std::uint8_t {
    id,
    assetId,
    label,
    startMs,
    endMs,
    atMs,
    trackId,
    kind,
    volume,
    opacity,
    scale,
    x,
    y,
    fadeInMs,
    fadeOutMs,
    text,
    fontSize,
    rotation,
    animation,
    grade,
    mask,
    transition,
};
// New keys go at the end, here and in ClipKey: one put in among the first 17 would push fontSize
// out of version 2's prefix, and one among the first 5 would push endMs out of version 1's.
inline constexpr std::array<JsonKey, 22> kClipKeys{{
    {"id", JsonType::string},         {"assetId", JsonType::string},   {"label", JsonType::string},
    {"startMs", JsonType::integer},   {"endMs", JsonType::integer},    {"atMs", JsonType::integer},
    {"trackId", JsonType::string},    {"kind", JsonType::string},      {"volume", JsonType::number},
    {"opacity", JsonType::number},    {"scale", JsonType::number},     {"x", JsonType::number},
    {"y", JsonType::number},          {"fadeInMs", JsonType::integer}, {"fadeOutMs", JsonType::integer},
    {"text", JsonType::string},       {"fontSize", JsonType::number},  {"rotation", JsonType::number},
    {"animation", JsonType::object},  {"grade", JsonType::object},     {"mask", JsonType::object},
    {"transition", JsonType::object},
}};
// The prefix ends at fontSize, whose place is 16, so rotation, animation, grade, mask and
// transition exist in version 3 alone.
inline constexpr std::size_t kVersion2ClipKeys = 17;
// Ends at endMs, place 4. The 17 keys after it take defaults when such a clip is read.
inline constexpr std::size_t kVersion1ClipKeys = 5;

enum class TrackKey : std::uint8_t { id, label, kind, muted, hidden, locked };
inline constexpr std::array<JsonKey, 6> kTrackKeys{{
    {"id", JsonType::string},
    {"label", JsonType::string},
    {"kind", JsonType::string},
    {"muted", JsonType::boolean},
    {"hidden", JsonType::boolean},
    {"locked", JsonType::boolean},
}};

// Version 2 media items have the first 4.
enum class AssetKey : std::uint8_t { id, label, kind, durationMs, folder };
inline constexpr std::array<JsonKey, 5> kAssetKeys{{
    {"id", JsonType::string},
    {"label", JsonType::string},
    {"kind", JsonType::string},
    {"durationMs", JsonType::integer},
    {"folder", JsonType::string},
}};
// Leaves out folder, the one asset key that version 3 adds. The writer emits durationMs and folder
// before kind, so this table's order is not the written one.
inline constexpr std::size_t kVersion2AssetKeys = 4;

enum class FolderKey : std::uint8_t { id, label, parent };
inline constexpr std::array<JsonKey, 3> kFolderKeys{{
    {"id", JsonType::string},
    {"label", JsonType::string},
    {"parent", JsonType::string},
}};

enum class GradeKey : std::uint8_t { brightness, exposure, contrast, saturation, temperature, vibrance };
inline constexpr std::array<JsonKey, 6> kGradeKeys{{
    {"brightness", JsonType::number},
    {"exposure", JsonType::number},
    {"contrast", JsonType::number},
    {"saturation", JsonType::number},
    {"temperature", JsonType::number},
    {"vibrance", JsonType::number},
}};

enum class TransitionKey : std::uint8_t { kind, durationMs };
inline constexpr std::array<JsonKey, 2> kTransitionKeys{{
    {"kind", JsonType::string},
    {"durationMs", JsonType::integer},
}};

enum class MaskKey : std::uint8_t { kind, left, top, right, bottom, radius, inverted, points };
inline constexpr std::array<JsonKey, 8> kMaskKeys{{
    {"kind", JsonType::string},
    {"left", JsonType::number},
    {"top", JsonType::number},
    {"right", JsonType::number},
    {"bottom", JsonType::number},
    {"radius", JsonType::number},
    {"inverted", JsonType::boolean},
    {"points", JsonType::list},
}};

enum class MaskPointKey : std::uint8_t { x, y, inX, inY, outX, outY };
inline constexpr std::array<JsonKey, 6> kMaskPointKeys{{
    {"x", JsonType::number},
    {"y", JsonType::number},
    {"inX", JsonType::number},
    {"inY", JsonType::number},
    {"outX", JsonType::number},
    {"outY", JsonType::number},
}};

// Keyframes sit in arrays under free channel names, so the channel names themselves have no table
// here.
enum class KeyframeKey : std::uint8_t { ms, value, ease };
inline constexpr std::array<JsonKey, 3> kKeyframeKeys{{
    {"ms", JsonType::integer},
    {"value", JsonType::number},
    {"ease", JsonType::string},
}};

// Version 1 documents have the first 2 keys, version 2 documents the first 4.
enum class DocumentKey : std::uint8_t { version, clips, tracks, assets, folders };
inline constexpr std::array<JsonKey, 5> kDocumentKeys{{
    {"version", JsonType::integer},
    {"clips", JsonType::list},
    {"tracks", JsonType::list},
    {"assets", JsonType::list},
    {"folders", JsonType::list},
}};
// Covers version, clips, tracks and assets.
inline constexpr std::size_t kVersion2DocumentKeys = 4;
// Covers version and clips, which is why clips comes second here although it is written after
// tracks and assets.
inline constexpr std::size_t kVersion1DocumentKeys = 2;

// Each enumeration names its list's keys, one for one.
static_assert(static_cast<std::size_t>(ClipKey::transition) + 1 == kClipKeys.size());
// The last enumerator's value plus one must equal the list's length: locked is 5 and kTrackKeys
// has 6 entries. Lengths are all that is compared, so the order has to be matched by hand when
// keys are added or moved.
static_assert(static_cast<std::size_t>(TrackKey::locked) + 1 == kTrackKeys.size());
static_assert(static_cast<std::size_t>(AssetKey::folder) + 1 == kAssetKeys.size());
static_assert(static_cast<std::size_t>(FolderKey::parent) + 1 == kFolderKeys.size());
static_assert(static_cast<std::size_t>(GradeKey::vibrance) + 1 == kGradeKeys.size());
static_assert(static_cast<std::size_t>(TransitionKey::durationMs) + 1 == kTransitionKeys.size());
static_assert(static_cast<std::size_t>(MaskKey::points) + 1 == kMaskKeys.size());
static_assert(static_cast<std::size_t>(MaskPointKey::outY) + 1 == kMaskPointKeys.size());
static_assert(static_cast<std::size_t>(KeyframeKey::ease) + 1 == kKeyframeKeys.size());
static_assert(static_cast<std::size_t>(DocumentKey::folders) + 1 == kDocumentKeys.size());

}  // namespace kavro
