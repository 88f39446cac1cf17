/*
 * Writes the model as version 3 JSON, with one set of record writers that serves three sinks:
 * text, an ordered value tree and a byte counter. The conversion functions pick a sink, run a
 * writer on it and take the result. The size of a whole document is put together differently, from
 * the fixed text in kFraming, the commas and the cached sizes of the items, so that sum must be
 * kept in step with writeDocument.
 */
#include "document/timeline_json_writer.h"

#include <string_view>
#include <type_traits>
#include <vector>

#include "document/json_sinks.h"

namespace kavro {
namespace {

// kFraming spells the same number out, so both have to change together, and the structure check
// must accept the new one.
constexpr std::int64_t kVersion = 3;

// One writer per record, run against either sink.
template <class Sink>
void writeTrack(Sink& out, const TimelineTrack& track) {
    out.beginObject();
    out.key("id"), out.string(track.id);
    out.key("label"), out.string(track.label);
    out.key("kind"), out.string(trackKindName(track.kind));
    out.key("muted"), out.boolean(track.muted);
    out.key("hidden"), out.boolean(track.hidden);
    out.key("locked"), out.boolean(track.locked);
    out.endObject();
}

// Keys go out as id, label, durationMs, folder, kind, which differs from kAssetKeys, so the order
// of arrival cannot be taken from that table.
template <class Sink>
void writeAsset(Sink& out, const ProjectAsset& asset) {
    out.beginObject();
    out.key("id"), out.string(asset.id);
    out.key("label"), out.string(asset.label);
    out.key("durationMs"), out.integer(asset.durationMs);
    out.key("folder"), out.string(asset.folder);
    out.key("kind"), out.string(clipKindName(asset.kind));
    out.endObject();
}

template <class Sink>
void writeFolder(Sink& out, const MediaFolder& folder) {
    out.beginObject();
    out.key("id"), out.string(folder.id);
    out.key("label"), out.string(folder.label);
    out.key("parent"), out.string(folder.parent);
    out.endObject();
}

template <class Sink>
void writeKeyframe(Sink& out, const Keyframe& keyframe) {
    out.beginObject();
    out.key("ms"), out.integer(keyframe.ms);
    out.key("value"), out.real(keyframe.value);
    out.key("ease"), out.string(keyframe.ease);
    out.endObject();
}

// Channels become an object with the channel name as key and its keyframes as an array. No
// channels gives an empty object, and a channel without keyframes keeps its key with an empty
// array, so the value is an object in every case, as kClipKeys requires.
template <class Sink>
void writeChannels(Sink& out, const std::vector<AnimationChannel>& channels) {
    out.beginObject();
    for (const auto& channel : channels) {
        out.key(channel.name);
        out.beginArray();
        for (const auto& keyframe : channel.keyframes) writeKeyframe(out, keyframe);
        out.endArray();
    }
    out.endObject();
}

// Measures the bytes a writer gives for `value`.
template <class T, class Write>
std::int64_t countedBytes(const T& value, Write write) {
    JsonSizeSink sink;
    write(sink, value);
    return static_cast<std::int64_t>(sink.output().bytes);
}

// Keyframes and pen points make most of a document's bytes and move unchanged between versions of
// a clip (a moved or trimmed clip keeps them), so their sizes are measured once per shared list.
template <class Sink>
void writeAnimation(Sink& out, const ClipAnimation& animation) {
    // The branch is chosen at compile time, so the text and value sinks need no counted().
    if constexpr (std::is_same_v<Sink, JsonSizeSink>) {
        // The cached count may depend on the channels alone: anything else used in the lambda
        // could be wrong for another clip that shares the list.
        out.counted(static_cast<std::size_t>(animation.cachedMeasure(
            [](const auto& channels) { return countedBytes(channels, writeChannels<JsonSizeSink>); })));
    } else {
        writeChannels(out, animation.channels());
    }
}

template <class Sink>
void writeGrade(Sink& out, const ColorGrade& grade) {
    out.beginObject();
    out.key("brightness"), out.real(grade.brightness);
    out.key("exposure"), out.real(grade.exposure);
    out.key("contrast"), out.real(grade.contrast);
    out.key("saturation"), out.real(grade.saturation);
    out.key("temperature"), out.real(grade.temperature);
    out.key("vibrance"), out.real(grade.vibrance);
    out.endObject();
}

template <class Sink>
void writeMaskPoint(Sink& out, const MaskPoint& point) {
    out.beginObject();
    out.key("x"), out.real(point.x);
    out.key("y"), out.real(point.y);
    out.key("inX"), out.real(point.inX);
    out.key("inY"), out.real(point.inY);
    out.key("outX"), out.real(point.outX);
    out.key("outY"), out.real(point.outY);
    out.endObject();
}

template <class Sink>
void writeMaskPoints(Sink& out, const std::vector<MaskPoint>& points) {
    out.beginArray();
    for (const auto& point : points) writeMaskPoint(out, point);
    out.endArray();
}

template <class Sink>
void writeMask(Sink& out, const ClipMask& mask) {
    out.beginObject();
    out.key("kind"), out.string(mask.kind);
    out.key("left"), out.real(mask.left);
    out.key("top"), out.real(mask.top);
    out.key("right"), out.real(mask.right);
    out.key("bottom"), out.real(mask.bottom);
    out.key("radius"), out.real(mask.radius);
    out.key("inverted"), out.boolean(mask.inverted);
    out.key("points");
    if constexpr (std::is_same_v<Sink, JsonSizeSink>) {
        // Only the points are taken from a cache; the mask's other members are counted anew
        // whenever this writer runs.
        out.counted(static_cast<std::size_t>(mask.points.cachedMeasure(
            [](const auto& points) { return countedBytes(points, writeMaskPoints<JsonSizeSink>); })));
    } else {
        writeMaskPoints(out, mask.points.view());
    }
    out.endObject();
}

template <class Sink>
void writeTransition(Sink& out, const ClipTransition& transition) {
    out.beginObject();
    out.key("kind"), out.string(transition.kind);
    out.key("durationMs"), out.integer(transition.durationMs);
    out.endObject();
}

// Emits the keys in the order of kClipKeys. All 22 are written, defaults included, because the
// structure check takes a version 3 clip only with its exact keys. A new field needs a line here,
// an entry in the table and its enumeration, and a line in the reader; otherwise saved documents
// are refused or the field is lost.
template <class Sink>
void writeClip(Sink& out, const TimelineClip& clip) {
    out.beginObject();
    out.key("id"), out.string(clip.id);
    out.key("assetId"), out.string(clip.assetId);
    out.key("label"), out.string(clip.label);
    out.key("startMs"), out.integer(clip.startMs);
    out.key("endMs"), out.integer(clip.endMs);
    out.key("atMs"), out.integer(clip.atMs);
    out.key("trackId"), out.string(clip.trackId);
    out.key("kind"), out.string(clipKindName(clip.kind));
    out.key("volume"), out.real(clip.volume);
    out.key("opacity"), out.real(clip.opacity);
    out.key("scale"), out.real(clip.scale);
    out.key("x"), out.real(clip.x);
    out.key("y"), out.real(clip.y);
    out.key("fadeInMs"), out.integer(clip.fadeInMs);
    out.key("fadeOutMs"), out.integer(clip.fadeOutMs);
    out.key("text"), out.string(clip.text);
    out.key("fontSize"), out.real(clip.fontSize);
    out.key("rotation"), out.real(clip.rotation);
    out.key("animation"), writeAnimation(out, clip.animation);
    out.key("grade"), writeGrade(out, clip.grade);
    out.key("mask"), writeMask(out, clip.mask);
    out.key("transition"), writeTransition(out, clip.transition);
    out.endObject();
}

// Writes no commas itself and leaves them to the sink, whereas encodedListBytes has to add them by
// hand.
template <class Sink, class T, class Write>
void writeList(Sink& out, std::string_view key, const SharedList<T>& items, Write write) {
    out.key(key);
    out.beginArray();
    for (const auto& item : items) write(out, item);
    out.endArray();
}

// The order version, tracks, assets, clips, folders is repeated in kFraming. An empty list is
// still written, since version 3 must have all five keys.
template <class Sink>
void writeDocument(Sink& out, const TimelineDocument& document) {
    out.beginObject();
    out.key("version"), out.integer(kVersion);
    writeList(out, "tracks", document.tracks(), writeTrack<Sink>);
    writeList(out, "assets", document.assets(), writeAsset<Sink>);
    writeList(out, "clips", document.clips(), writeClip<Sink>);
    writeList(out, "folders", document.folders(), writeFolder<Sink>);
    out.endObject();
}

template <class T, class Write>
nlohmann::ordered_json toValue(const T& record, Write write) {
    JsonValueSink sink;
    write(sink, record);
    return sink.take();
}

// The items of a list and the commas between them.
template <class T, class Write>
std::int64_t encodedListBytes(const SharedList<T>& items, Write write) {
    // A list of n items needs n - 1 commas: 3 items give 2. The empty list is set apart because
    // the formula would give -1 and make the total one byte short.
    std::int64_t bytes = items.empty() ? 0 : static_cast<std::int64_t>(items.size()) - 1;
    const auto measure = [&](const T& item) { return countedBytes(item, write); };
    // A stored size is right only while a list keeps to a single writer, since it stands for that
    // writer's output.
    for (std::size_t i = 0; i < items.size(); ++i) bytes += items.cachedMeasure(i, measure);
    return bytes;
}

// The document's text with the items taken out. The pieces are 23, 12, 11, 13 and 2 bytes, so four
// empty lists make a document of 61 bytes.
constexpr std::string_view kFraming[] = {R"({"version":3,"tracks":[)", R"(],"assets":[)", R"(],"clips":[)",
                                         R"(],"folders":[)", "]}"};

}  // namespace

nlohmann::ordered_json timelineToJson(const TimelineDocument& document) {
    return toValue(document, writeDocument<JsonValueSink>);
}

// Runs the same writeDocument as timelineToJson, so text and value have the same keys in the same
// order.
std::string encodeTimelineJson(const TimelineDocument& document) {
    JsonTextSink sink;
    writeDocument(sink, document);
    return sink.take();
}

nlohmann::ordered_json trackToJson(const TimelineTrack& track) {
    return toValue(track, writeTrack<JsonValueSink>);
}
nlohmann::ordered_json assetToJson(const ProjectAsset& asset) {
    return toValue(asset, writeAsset<JsonValueSink>);
}
nlohmann::ordered_json clipToJson(const TimelineClip& clip) {
    return toValue(clip, writeClip<JsonValueSink>);
}
nlohmann::ordered_json folderToJson(const MediaFolder& folder) {
    return toValue(folder, writeFolder<JsonValueSink>);
}
nlohmann::ordered_json animationToJson(const ClipAnimation& animation) {
    return toValue(animation, writeAnimation<JsonValueSink>);
}
nlohmann::ordered_json keyframeToJson(const Keyframe& keyframe) {
    return toValue(keyframe, writeKeyframe<JsonValueSink>);
}
nlohmann::ordered_json colorGradeToJson(const ColorGrade& grade) {
    return toValue(grade, writeGrade<JsonValueSink>);
}
nlohmann::ordered_json maskToJson(const ClipMask& mask) { return toValue(mask, writeMask<JsonValueSink>); }
nlohmann::ordered_json maskPointToJson(const MaskPoint& point) {
    return toValue(point, writeMaskPoint<JsonValueSink>);
}
nlohmann::ordered_json transitionToJson(const ClipTransition& transition) {
    return toValue(transition, writeTransition<JsonValueSink>);
}

// Gives the byte length of the encoded text without building it. It takes the four lists rather
// than a document, so a caller can measure before there is one. Each list must be paired below
// with the writer that writeDocument uses for it, or the sum no longer matches the text.
std::int64_t encodedTimelineSize(const SharedList<TimelineClip>& clips,
                                 const SharedList<TimelineTrack>& tracks,
                                 const SharedList<ProjectAsset>& assets,
                                 const SharedList<MediaFolder>& folders) {
    std::int64_t bytes = 0;
    for (std::string_view piece : kFraming) bytes += static_cast<std::int64_t>(piece.size());
    bytes += encodedListBytes(tracks, writeTrack<JsonSizeSink>);
    bytes += encodedListBytes(assets, writeAsset<JsonSizeSink>);
    bytes += encodedListBytes(clips, writeClip<JsonSizeSink>);
    bytes += encodedListBytes(folders, writeFolder<JsonSizeSink>);
    return bytes;
}

}  // namespace kavro
