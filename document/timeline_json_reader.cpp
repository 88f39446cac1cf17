/*
 * Turns decoded JSON into the document model, record by record, and reports any std::exception met
 * while loading a whole document with one fixed message. A decoded document first goes through
 * checkTimelineStructure, whose version number picks the version 1 path or the shared path for 2
 * and 3; the list readers then build the records that buildTimelineDocument assembles. The
 * structure check has to come first, because the version paths dereference member lookups without
 * testing them. Text takes another route, through readTimelineText, with the same message on
 * failure.
 */
#include "document/timeline_json_reader.h"

#include <exception>

#include "document/format_error.h"
#include "document/text_rules.h"
#include "document/timeline_json_structure.h"
#include "document/timeline_text_reader.h"

namespace kavro {
namespace {

constexpr const char* kUnsupported = "Version ou contenu de projet non pris en charge.";

[[noreturn]] void unsupported() { throw FormatError(kUnsupported); }

void requireObject(bool isObject) {
    if (!isObject) unsupported();
}

ClipKind clipKindOf(const std::string& name) {
    const auto kind = clipKindFromName(name);
    if (!kind) unsupported();
    return *kind;
}

std::string checkedDocumentString(std::string text) {
    if (isBadDocumentString(text)) unsupported();
    return text;
}

// One reader per record, for decoded values (text is read by readTimelineText in one pass).
template <class Ref>
struct Readers {
    using Fields = BasicJsonFields<Ref>;

    static Fields fieldsOf(const Ref& object) { return Fields(object, kUnsupported); }

    template <class T, class Read>
    static std::vector<T> list(const Ref& items, Read read) {
        std::vector<T> out;
        out.reserve(items.size());
        items.forEach([&](std::string_view, const Ref& item) { out.push_back(read(item)); });
        return out;
    }

    // A member that may be absent or null, read by `read` when it is present.
    template <class T, class Read>
    static T optionalRecord(const Fields& fields, std::string_view key, Read read) {
        // Both cases yield a value-initialised T, so a clip from version 1 or 2 gets a default
        // animation, grade, mask and transition.
        const auto value = fields.find(key);
        return !value || value->isNull() ? T{} : read(*value);
    }

    // Reads a clip of any version. The first five keys have no fallback and the rest do, so a
    // version 1 clip with id, assetId, label, startMs and endMs comes out with trackId v1, kind
    // video, volume 1.0, x and y 0.5 and fontSize 64. It is the structure check, not this method,
    // that makes the later keys compulsory in versions 2 and 3.
    static TimelineClip clip(const Ref& object) {
        const Fields f = fieldsOf(object);
        TimelineClip clip;
        clip.id = f.string("id");
        clip.assetId = f.string("assetId");
        clip.label = f.string("label");
        clip.startMs = f.integer("startMs");
        clip.endMs = f.integer("endMs");
        // The structure check refuses a negative atMs in versions 2 and 3, so within a whole
        // document -1 can only mean that the key was absent.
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
        clip.animation = optionalRecord<ClipAnimation>(f, "animation", animation);
        clip.grade = optionalRecord<ColorGrade>(f, "grade", grade);
        clip.mask = optionalRecord<ClipMask>(f, "mask", mask);
        clip.transition = optionalRecord<ClipTransition>(f, "transition", transition);
        return clip;
    }

    // An asset's strings are checked as they are read: the id must be an identifier, and label and
    // folder are refused if isBadDocumentString says so. A failure here ends the load before
    // buildTimelineDocument runs.
    static ProjectAsset asset(const Ref& object) {
        const Fields f = fieldsOf(object);
        ProjectAsset asset;
        asset.id = f.string("id");
        if (!isIdentifier(asset.id)) unsupported();
        asset.label = checkedDocumentString(f.string("label"));
        asset.durationMs = f.integer("durationMs");
        asset.kind = clipKindOf(f.string("kind"));
        asset.folder = checkedDocumentString(f.stringOr("folder", ""));
        return asset;
    }

    static TimelineTrack track(const Ref& object) {
        const Fields f = fieldsOf(object);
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

    // The strings are given by position, so id, label and parent must follow MediaFolder's own
    // order; a swap of two would still compile.
    static MediaFolder folder(const Ref& object) {
        const Fields f = fieldsOf(object);
        return {f.string("id"), f.string("label"), f.string("parent")};
    }

    static ClipTransition transition(const Ref& object) {
        const Fields f = fieldsOf(object);
        return {f.string("kind"), f.integer("durationMs")};
    }

    static ColorGrade grade(const Ref& object) {
        const Fields f = fieldsOf(object);
        return {f.number("brightness"), f.number("exposure"),    f.number("contrast"),
                f.number("saturation"), f.number("temperature"), f.number("vibrance")};
    }

    static ClipMask mask(const Ref& object) {
        const Fields f = fieldsOf(object);
        ClipMask mask;
        mask.kind = f.string("kind");
        mask.left = f.number("left");
        mask.top = f.number("top");
        mask.right = f.number("right");
        mask.bottom = f.number("bottom");
        mask.radius = f.number("radius");
        mask.inverted = f.boolean("inverted");
        mask.points = list<MaskPoint>(f.list("points"), maskPoint);
        return mask;
    }

    static MaskPoint maskPoint(const Ref& object) {
        const Fields f = fieldsOf(object);
        return {f.number("x"),   f.number("y"),    f.number("inX"),
                f.number("inY"), f.number("outX"), f.number("outY")};
    }

    // The object's keys are channel names rather than fixed fields, so no Fields wrapper is used
    // and the object and array shapes are tested here. Two names holding three keyframes and none
    // give two channels, of three and zero keyframes, in the order forEach visits them.
    static ClipAnimation animation(const Ref& object) {
        requireObject(object.isObject());
        std::vector<AnimationChannel> channels;
        object.forEach([&](std::string_view name, const Ref& keyframes) {
            if (!keyframes.isArray()) unsupported();
            channels.push_back({std::string(name), list<Keyframe>(keyframes, keyframe)});
        });
        return validateKeyframes(std::move(channels));
    }

    static Keyframe keyframe(const Ref& object) {
        const Fields f = fieldsOf(object);
        return {f.integer("ms"), f.number("value"), f.string("ease")};
    }

    // Puts an object test in front of a reader. The reader is a template argument, so
    // item<TimelineClip, clip> is itself a plain function that list can take as its read.
    template <class T, T (*read)(const Ref&)>
    static T item(const Ref& value) {
        requireObject(value.isObject());
        return read(value);
    }

    // Repeats the test that nothing but version and clips is present, then builds from the clips
    // alone. The lookup of clips is dereferenced at once because the structure check has already
    // found the key.
    static TimelineDocument version1(const Ref& document) {
        document.forEach([](std::string_view key, const Ref&) {
            if (isExtraVersion1Key(key)) unsupported();
        });
        return buildTimelineDocument(list<TimelineClip>(*document.find("clips"), item<TimelineClip, clip>));
    }

    static TimelineDocument version2Or3(const Ref& document, std::int64_t version) {
        bool known = true;
        document.forEach([&](std::string_view key, const Ref&) { known = known && isDocumentKey(key); });
        // A version 2 document that also has folders counts 5 keys instead of 4 and is refused,
        // although isDocumentKey knows the name.
        if (document.size() != (version == 3 ? 5u : 4u) || !known) unsupported();
        std::vector<MediaFolder> folders;
        if (version == 3) folders = list<MediaFolder>(*document.find("folders"), item<MediaFolder, folder>);
        return buildTimelineDocument(
            list<TimelineClip>(*document.find("clips"), item<TimelineClip, clip>),
            list<TimelineTrack>(*document.find("tracks"), item<TimelineTrack, track>),
            list<ProjectAsset>(*document.find("assets"), item<ProjectAsset, asset>), std::move(folders));
    }

    static TimelineDocument document(const Ref& document) {
        // The check and the build share one try block, so a wrong shape, a bad value or a failed
        // allocation all end in the same FormatError, and the original exception is dropped.
        try {
            const std::int64_t version = checkTimelineStructure(document);
            return version == 1 ? version1(document) : version2Or3(document, version);
        } catch (const std::exception&) {
            unsupported();
        }
    }
};

using FromValue = Readers<NlohmannRef>;

}  // namespace

TimelineDocument parseProjectTimeline(const Json& document) { return FromValue::document(document); }

TimelineDocument decodeTimelineJson(std::string_view text) {
    try {
        return readTimelineText(text);
    } catch (const std::exception&) {
        unsupported();
    }
}

// These run one reader without the structure check, so keys that have defaults may be missing.
TimelineClip clipFromJson(const Json& object) { return FromValue::clip(object); }
ProjectAsset assetFromJson(const Json& object) { return FromValue::asset(object); }
TimelineTrack trackFromJson(const Json& object) { return FromValue::track(object); }
MediaFolder folderFromJson(const Json& object) { return FromValue::folder(object); }
ClipTransition transitionFromJson(const Json& object) { return FromValue::transition(object); }
ColorGrade colorGradeFromJson(const Json& object) { return FromValue::grade(object); }
ClipMask maskFromJson(const Json& object) { return FromValue::mask(object); }
MaskPoint maskPointFromJson(const Json& object) { return FromValue::maskPoint(object); }
ClipAnimation animationChannelsFromJson(const Json& object) { return FromValue::animation(object); }
Keyframe keyframeFromJson(const Json& object) { return FromValue::keyframe(object); }

TimelineClip clipFromJsonItem(const Json& item) {
    return FromValue::item<TimelineClip, FromValue::clip>(item);
}
// No separate reader is needed: the keys that version 1 lacks take the defaults in clip.
TimelineClip clipFromVersion1Item(const Json& item) { return clipFromJsonItem(item); }
ProjectAsset assetFromJsonItem(const Json& item) {
    return FromValue::item<ProjectAsset, FromValue::asset>(item);
}
TimelineTrack trackFromJsonItem(const Json& item) {
    return FromValue::item<TimelineTrack, FromValue::track>(item);
}
MediaFolder folderFromJsonItem(const Json& item) {
    return FromValue::item<MediaFolder, FromValue::folder>(item);
}

// Knows names, not versions: folders passes here even for a version 2 document, so the key count
// has to settle that case.
bool isDocumentKey(std::string_view key) {
    return key == "version" || key == "clips" || key == "tracks" || key == "assets" || key == "folders";
}

bool isExtraVersion1Key(std::string_view key) { return key != "version" && key != "clips"; }

}  // namespace kavro
