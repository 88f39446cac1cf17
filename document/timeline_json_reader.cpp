#include "document/timeline_json_reader.h"

#include <algorithm>
#include <exception>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "document/text_rules.h"
#include "document/timeline_json_structure.h"

namespace kavro {
namespace {

constexpr const char* kUnsupported = "Version ou contenu de projet non pris en charge.";

[[noreturn]] void unsupported() { throw FormatError(kUnsupported); }

JsonFields fieldsOf(const Json& object) { return JsonFields(object, kUnsupported); }

ClipKind clipKindOf(const std::string& name) {
    const auto kind = clipKindFromName(name);
    if (!kind) unsupported();
    return *kind;
}

// A member that may be absent or null, read by `read` when it is present.
template <class T, class Read>
T optionalRecord(const JsonFields& fields, std::string_view key, Read read) {
    const Json* value = fields.find(key);
    return value == nullptr || value->is_null() ? T{} : read(*value);
}

template <class T, class Read>
std::vector<T> readList(const Json& list, Read read) {
    std::vector<T> items;
    items.reserve(list.size());
    for (const auto& item : list) items.push_back(read(item));
    return items;
}

void requireObject(const Json& item) {
    if (!item.is_object()) unsupported();
}

std::string checkedDocumentString(std::string text) {
    if (isBadDocumentString(text)) unsupported();
    return text;
}

TimelineDocument readVersion1(const Json& document) {
    for (const auto& [key, value] : document.items()) {
        if (isExtraVersion1Key(key)) unsupported();
    }
    return buildTimelineDocument(readList<TimelineClip>(document.at("clips"), clipFromVersion1Item));
}

TimelineDocument readVersion2Or3(const Json& document, std::int64_t version) {
    const std::size_t keys = version == 3 ? 5 : 4;
    const bool known = std::all_of(document.items().begin(), document.items().end(),
                                   [](const auto& member) { return isDocumentKey(member.key()); });
    if (document.size() != keys || !known) unsupported();
    SharedList<MediaFolder> folders;
    if (version == 3) folders = readList<MediaFolder>(document.at("folders"), folderFromJsonItem);
    return buildTimelineDocument(readList<TimelineClip>(document.at("clips"), clipFromJsonItem),
                                 readList<TimelineTrack>(document.at("tracks"), trackFromJsonItem),
                                 readList<ProjectAsset>(document.at("assets"), assetFromJsonItem), std::move(folders));
}

}  // namespace

TimelineDocument parseProjectTimeline(const Json& document) {
    try {
        const std::int64_t version = checkTimelineStructure(document);
        return version == 1 ? readVersion1(document) : readVersion2Or3(document, version);
    } catch (const std::exception&) {
        unsupported();
    }
}

TimelineDocument decodeTimelineJson(std::string_view text) {
    try {
        return parseProjectTimeline(decodeJson(text));
    } catch (const JsonDecodeError&) {
        unsupported();
    }
}

TimelineClip clipFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    TimelineClip clip;
    clip.id = f.string("id");
    clip.assetId = f.string("assetId");
    clip.label = f.string("label");
    clip.startMs = f.integer("startMs");
    clip.endMs = f.integer("endMs");
    clip.atMs = f.integerOr("atMs", -1);
    clip.trackId = f.stringOr("trackId", "v1");
    clip.kind = clipKindOf(f.stringOr("kind", "video"));
    clip.volume = f.numberOr("volume", 1.0);
    clip.opacity = f.numberOr("opacity", 1.0);
    clip.scale = f.numberOr("scale", 1.0);
    clip.x = f.numberOr("x", 0.5);
    clip.y = f.numberOr("y", 0.5);
    clip.fadeInMs = f.integerOr("fadeInMs", 0);
    clip.fadeOutMs = f.integerOr("fadeOutMs", 0);
    clip.text = f.stringOr("text", "");
    clip.fontSize = f.numberOr("fontSize", 64.0);
    clip.rotation = f.numberOr("rotation", 0.0);
    clip.animation = optionalRecord<ClipAnimation>(f, "animation", animationChannelsFromJson);
    clip.grade = optionalRecord<ColorGrade>(f, "grade", colorGradeFromJson);
    clip.mask = optionalRecord<ClipMask>(f, "mask", maskFromJson);
    clip.transition = optionalRecord<ClipTransition>(f, "transition", transitionFromJson);
    return clip;
}

ProjectAsset assetFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    ProjectAsset asset;
    asset.id = f.string("id");
    if (!isIdentifier(asset.id)) unsupported();
    asset.label = checkedDocumentString(f.string("label"));
    asset.durationMs = f.integer("durationMs");
    asset.kind = clipKindOf(f.string("kind"));
    asset.folder = checkedDocumentString(f.stringOr("folder", ""));
    return asset;
}

TimelineTrack trackFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    TimelineTrack track;
    track.id = f.string("id");
    track.label = f.string("label");
    const auto kind = trackKindFromName(f.string("kind"));
    if (!kind) unsupported();
    track.kind = *kind;
    track.muted = f.boolean("muted");
    track.hidden = f.boolean("hidden");
    track.locked = f.boolean("locked");
    return track;
}

MediaFolder folderFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    return {f.string("id"), f.string("label"), f.string("parent")};
}

ClipTransition transitionFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    return {f.string("kind"), f.integer("durationMs")};
}

ColorGrade colorGradeFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    return {f.number("brightness"), f.number("exposure"),    f.number("contrast"),
            f.number("saturation"), f.number("temperature"), f.number("vibrance")};
}

ClipMask maskFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    ClipMask mask;
    mask.kind = f.string("kind");
    mask.left = f.number("left");
    mask.top = f.number("top");
    mask.right = f.number("right");
    mask.bottom = f.number("bottom");
    mask.radius = f.number("radius");
    mask.inverted = f.boolean("inverted");
    mask.points = readList<MaskPoint>(f.list("points"), maskPointFromJson);
    return mask;
}

MaskPoint maskPointFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    return {f.number("x"), f.number("y"), f.number("inX"), f.number("inY"), f.number("outX"), f.number("outY")};
}

ClipAnimation animationChannelsFromJson(const Json& object) {
    requireObject(object);
    std::vector<AnimationChannel> channels;
    for (const auto& [name, keyframes] : object.items()) {
        if (!keyframes.is_array()) unsupported();
        channels.push_back({name, readList<Keyframe>(keyframes, keyframeFromJson)});
    }
    return validateKeyframes(std::move(channels));
}

Keyframe keyframeFromJson(const Json& object) {
    const JsonFields f = fieldsOf(object);
    return {f.integer("ms"), f.number("value"), f.string("ease")};
}

TimelineClip clipFromJsonItem(const Json& item) {
    requireObject(item);
    return clipFromJson(item);
}

TimelineClip clipFromVersion1Item(const Json& item) { return clipFromJsonItem(item); }

ProjectAsset assetFromJsonItem(const Json& item) {
    requireObject(item);
    return assetFromJson(item);
}

TimelineTrack trackFromJsonItem(const Json& item) {
    requireObject(item);
    return trackFromJson(item);
}

MediaFolder folderFromJsonItem(const Json& item) {
    requireObject(item);
    return folderFromJson(item);
}

bool isDocumentKey(std::string_view key) {
    return key == "version" || key == "clips" || key == "tracks" || key == "assets" || key == "folders";
}

bool isExtraVersion1Key(std::string_view key) { return key != "version" && key != "clips"; }

}  // namespace kavro
