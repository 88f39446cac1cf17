/*
 * Checks that documents survive writing and reading, that versions 1 and 2 still open, and that
 * malformed input is refused. richDocument is the shared sample: some tests send it through the
 * writer and back, others turn it into a Json value, spoil one part and pass it to refusalOf,
 * which runs both readers and compares their messages. The mutations reach clips, tracks, assets
 * and folders by index, so reordering the sample can change what they test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "document/tests/document_builders.h"
#include "document/timeline_json_reader.h"
#include "document/timeline_json_writer.h"

namespace kavro {
namespace {

using test::asset;
using test::clip;
using test::textClip;

// One message stands for every refusal here, so a failing case shows that a document was refused
// but not which rule refused it.
constexpr const char* kUnsupported = "Version ou contenu de projet non pris en charge.";

// A file that cannot be opened gives an empty string and no error here; the failure then appears
// when the text is decoded.
std::string readFixture(const std::string& name) {
    std::ifstream file(std::string(KAVRO_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every clip kind, every mask kind, animation, transitions, grades, nested folders, track flags.
TimelineDocument richDocument() {
    test::DocumentParts parts;
    parts.tracks = {{"v1", "V1"},
                    {"v2", "Titres", TrackKind::video, false, true, false},
                    {"a1", "A1", TrackKind::audio, true, false, false},
                    {"a2", "Musique", TrackKind::audio, false, false, true}};
    // The third value is the parent's id: jour-1 sits inside rushes.
    parts.folders = {{"rushes", "Rushes", ""}, {"jour-1", "Jour 1", "rushes"}};
    parts.assets = {asset("cam", 60000), asset("son", 90000, ClipKind::audio),
                    asset("logo", 5000, ClipKind::image)};
    parts.assets[0].folder = "jour-1";
    parts.assets[2].folder = "rushes";

    TimelineClip a = clip("a", "cam", 0, 4000);
    // Shifts the range taken from the source without changing its length: 5000 - 1000 is still
    // 4000 ms, so the clip still ends at 4000 on the timeline.
    a.startMs = 1000, a.endMs = 5000;
    a.grade = {0.1, -1.5, 0.25, 1.75, -0.3, 0.5};
    a.mask = {"rounded", 0.05, 0.1, 0.95, 0.85, 0.25, true, {}};
    // The opacity keyframes are given out of order on purpose: validateKeyframes sorts them by
    // time, and the round trip test expects 1000 first. The channels keep the order given here.
    a.animation =
        validateKeyframes({{"opacity", {Keyframe{3000, 0.0, "hold"}, Keyframe{1000, 1.0, "smooth"}}},
                           {"x", {Keyframe{1000, -1.25, "linear"}}}});
    a.fadeInMs = 200;
    TimelineClip b = clip("b", "cam", 3500, 3000);
    // The overlap matches the transition: a ends at 4000 and b starts at 3500, which leaves 500
    // ms. Keep the two in step when editing times.
    b.transition = {"dissolve", 500};
    b.mask.kind = "pen";
    b.mask.points = {MaskPoint{0.1, 0.2, -0.05, 0.0, 0.05, 0.0}, MaskPoint{0.5, 0.9, 0, 0, 0, 0},
                     MaskPoint{0.9, 0.2, 0.1, -0.1, -0.1, 0.1}};
    b.rotation = -45.5;
    b.scale = 1.5;
    // b ends at 3500 + 3000 = 6500, so c overlaps it by the 100 ms of its slide.
    TimelineClip c = clip("c", "cam", 6400, 2000);
    c.transition = {"slide", 100};
    c.mask = {"ellipse", 0.2, 0.2, 0.8, 0.8, 0.0, false, {}};
    // Quotes and a line break call for escapes, and the dash and the emoji take three and four
    // bytes in UTF-8.
    TimelineClip title = textClip("titre", 0, 3000, "Bonjour \"le monde\"\n\xE2\x80\x94 \xF0\x9F\x8E\xAC");
    title.trackId = "v2";
    title.fontSize = 96.25;
    title.y = 0.85;
    TimelineClip logo = clip("logo-1", "logo", 3000, 5000, "v2", ClipKind::image);
    logo.mask = {"rectangle", 0.0, 0.0, 1.0, 0.5, 0.1, false, {}};
    logo.transition = {"none", 0};
    TimelineClip music = clip("m", "son", 0, 9000, "a1", ClipKind::audio);
    music.volume = 0.3;
    music.fadeOutMs = 2000;
    TimelineClip music2 = clip("m2", "son", 8000, 5000, "a1", ClipKind::audio);
    // The same match on the audio track: music ends at 9000 and music2 starts at 8000, for a dip
    // of 1000 ms.
    music2.transition = {"dip", 1000};
    // This is not time order: title starts at 0 but comes after b, which starts at 3500. A reader
    // that sorted clips would fail the round trip. Other tests rely on index 0 having animation
    // and index 1 having pen points.
    parts.clips = {a, b, title, c, logo, music, music2};
    return parts.build();
}

TEST(TimelineJson, RichDocumentRoundTripsWithItsOrder) {
    const TimelineDocument document = richDocument();
    const std::string text = encodeTimelineJson(document);
    const TimelineDocument read = decodeTimelineJson(text);
    EXPECT_EQ(read, document);
    // Encoding again also catches differences that operator== would not report, such as 0.0
    // against -0.0.
    EXPECT_EQ(encodeTimelineJson(read), text);
    EXPECT_EQ(read.clips()[0].animation.channels()[0].name, "opacity");
    EXPECT_EQ(read.clips()[0].animation.channels()[0].keyframes[0].ms, 1000);
}

TEST(TimelineJson, ValueAndTextFormsAgree) {
    const TimelineDocument document = richDocument();
    // There are two ways to write, through a Json value and straight to text. Comparing the
    // strings holds them to the same key order and number forms, not just to equal values.
    EXPECT_EQ(timelineToJson(document).dump(), encodeTimelineJson(document));
    EXPECT_EQ(parseProjectTimeline(timelineToJson(document)), document);
}

TEST(TimelineJson, WritesTheExactKeysOrderAndNumberForms) {
    TimelineClip c = clip("c", "m", 0, 1000);
    c.animation = validateKeyframes({{"scale", {Keyframe{0, 2.0, "linear"}}}});
    c.mask.kind = "pen";
    c.mask.points = {MaskPoint{0.1, 0.1}, MaskPoint{0.2, 0.2}, MaskPoint{0.3, 0.1}};
    // Passing a single track replaces the four default ones and keeps the expected text short. The
    // media item is not passed: it is derived from the clip, which is why its label is "clip c"
    // and its duration 1000.
    const TimelineDocument document = buildTimelineDocument({c}, SharedList<TimelineTrack>({{"v1", "V1"}}));
    // Reals keep a decimal part even when whole, as in 64.0, while times are bare integers. The
    // form matters because the reader refuses 1000.0 for startMs. Points given only x and y are
    // written with their four other values at 0.0.
    EXPECT_EQ(
        encodeTimelineJson(document),
        R"({"version":3,"tracks":[{"id":"v1","label":"V1","kind":"video","muted":false,"hidden":false,"locked":false}],)"
        R"("assets":[{"id":"m","label":"clip c","durationMs":1000,"folder":"","kind":"video"}],)"
        R"("clips":[{"id":"c","assetId":"m","label":"clip c","startMs":0,"endMs":1000,"atMs":0,"trackId":"v1",)"
        R"("kind":"video","volume":1.0,"opacity":1.0,"scale":1.0,"x":0.5,"y":0.5,"fadeInMs":0,"fadeOutMs":0,)"
        R"("text":"","fontSize":64.0,"rotation":0.0,"animation":{"scale":[{"ms":0,"value":2.0,"ease":"linear"}]},)"
        R"("grade":{"brightness":0.0,"exposure":0.0,"contrast":0.0,"saturation":1.0,"temperature":0.0,"vibrance":0.0},)"
        R"("mask":{"kind":"pen","left":0.1,"top":0.1,"right":0.9,"bottom":0.9,"radius":0.1,"inverted":false,)"
        R"("points":[{"x":0.1,"y":0.1,"inX":0.0,"inY":0.0,"outX":0.0,"outY":0.0},)"
        R"({"x":0.2,"y":0.2,"inX":0.0,"inY":0.0,"outX":0.0,"outY":0.0},)"
        R"({"x":0.3,"y":0.1,"inX":0.0,"inY":0.0,"outX":0.0,"outY":0.0}]},)"
        R"("transition":{"kind":"none","durationMs":0}}],"folders":[]})");
}

TEST(TimelineJson, ReadsVersion1AndPlacesItsClips) {
    const TimelineDocument document = decodeTimelineJson(readFixture("version1.json"));
    ASSERT_EQ(document.clips().size(), 2u);
    EXPECT_EQ(document.clips()[0].atMs, 0);
    // The second clip follows the first, which ends at 4000.
    EXPECT_EQ(document.clips()[1].atMs, 4000);
    EXPECT_EQ(document.clips()[1].trackId, "v1");
    EXPECT_EQ(document.tracks().toVector(), defaultTracks());
    ASSERT_EQ(document.assets().size(), 1u);
    EXPECT_EQ(document.assets()[0], (ProjectAsset{"interview", "Prise 2", "", 4000, ClipKind::video}));
    EXPECT_TRUE(document.folders().empty());
}

TEST(TimelineJson, ReadsVersion2WithTheDefaultsOfLaterFields) {
    const TimelineDocument document = decodeTimelineJson(readFixture("version2.json"));
    ASSERT_EQ(document.clips().size(), 3u);
    EXPECT_EQ(document.tracks()[1].locked, true);
    EXPECT_EQ(document.tracks()[1].muted, true);
    // These fields came with version 3, so a version 2 document must get the value a newly built
    // object has, not be refused for lacking them.
    for (const auto& asset : document.assets()) EXPECT_EQ(asset.folder, "");
    for (const auto& c : document.clips()) {
        EXPECT_EQ(c.rotation, 0.0);
        EXPECT_TRUE(c.animation.empty());
        EXPECT_EQ(c.grade, ColorGrade{});
        EXPECT_EQ(c.mask, ClipMask{});
        EXPECT_EQ(c.transition, ClipTransition{});
    }
    EXPECT_EQ(document.clips()[0].volume, 1.0);
    EXPECT_EQ(document.clips()[1].text, "G\xC3\xA9n\xC3\xA9rique");
    EXPECT_EQ(document.clips()[1].fontSize, 48.5);
    EXPECT_TRUE(document.folders().empty());
}

TEST(TimelineJson, SortsKeyframesAndAcceptsIntegersAsReals) {
    Json json = timelineToJson(richDocument());
    // An integer is accepted where a real is expected; the reverse is refused, as start_as_real
    // shows below.
    json["clips"][1]["volume"] = 1;
    json["clips"][1]["animation"] = Json::parse(
        R"({"y":[{"ms":900,"value":1,"ease":"hold"},{"ms":100,"value":0.5,"ease":"smooth"}],"x":[{"ms":0,"value":2,"ease":"linear"}]})");
    const TimelineDocument read = parseProjectTimeline(json);
    EXPECT_EQ(read.clips()[1].volume, 1.0);
    const auto& channels = read.clips()[1].animation.channels();
    ASSERT_EQ(channels.size(), 2u);
    // Keyframes are sorted by time inside a channel, but the channels stay in the order of the
    // text: y before x.
    EXPECT_EQ(channels[0].name, "y");
    EXPECT_EQ(channels[0].keyframes[0].ms, 100);
    EXPECT_EQ(channels[0].keyframes[1].ms, 900);
}

// Both roads in: a decoded value, and its text read directly.
std::string refusalOf(const Json& json) {
    // An entry stays empty if its reader accepts. Two acceptances thus return an empty string, and
    // a single one returns the disagreement text; neither equals kUnsupported, so both fail the
    // caller's check.
    std::string messages[2];
    try {
        parseProjectTimeline(json);
    } catch (const FormatError& error) {
        messages[0] = error.what();
    }
    try {
        // The text is read directly here, so a fault may be caught by the decoder before the
        // timeline rules see it. The message must be the same either way.
        decodeTimelineJson(json.dump());
    } catch (const FormatError& error) {
        messages[1] = error.what();
    }
    return messages[0] == messages[1] ? messages[0] : "the two readers disagree";
}

struct Mutation {
    const char* name;
    // Edits the Json in place. A plain function pointer is enough because the lambdas in the table
    // capture nothing.
    void (*change)(Json&);
};

// Some entries are wrong only in context. An atMs of -1 means unplaced to buildTimelineDocument
// but is not allowed in version 3 text. Version 3.0 equals 3 yet is a real. Version 2 with folders
// has keys that belong to version 3. The unknown channel copies the valid keyframes of x, so only
// its name is at fault. The uint64 maximum can be held by a Json value but is past what an int64
// time can hold.
const Mutation kRefused[] = {
    {"version_4", [](Json& j) { j["version"] = 4; }},
    {"version_as_text", [](Json& j) { j["version"] = "3"; }},
    {"version_as_real", [](Json& j) { j["version"] = 3.0; }},
    {"version_missing", [](Json& j) { j.erase("version"); }},
    {"version_null", [](Json& j) { j["version"] = nullptr; }},
    {"version_2_with_folders", [](Json& j) { j["version"] = 2; }},
    {"extra_document_key", [](Json& j) { j["extra"] = Json::array(); }},
    {"clip_without_rotation", [](Json& j) { j["clips"][0].erase("rotation"); }},
    {"clip_with_extra_key", [](Json& j) { j["clips"][0]["speed"] = 1.0; }},
    {"clip_placed_at_minus_1", [](Json& j) { j["clips"][0]["atMs"] = -1; }},
    {"start_as_real", [](Json& j) { j["clips"][0]["startMs"] = 1000.0; }},
    {"clip_on_a_missing_track", [](Json& j) { j["clips"][0]["trackId"] = "v9"; }},
    {"unknown_clip_kind", [](Json& j) { j["clips"][0]["kind"] = "sticker"; }},
    {"unknown_track_kind", [](Json& j) { j["tracks"][0]["kind"] = "subtitle"; }},
    {"asset_id_with_slash",
     [](Json& j) {
         j["assets"][0]["id"] = "../cam";
         j["clips"][0]["assetId"] = "../cam";
     }},
    {"asset_label_with_nul", [](Json& j) { j["assets"][0]["label"] = std::string("a\0b", 3); }},
    {"clip_label_with_nul", [](Json& j) { j["clips"][0]["label"] = std::string("a\0b", 3); }},
    {"track_label_with_nul", [](Json& j) { j["tracks"][0]["label"] = std::string("a\0b", 3); }},
    {"folder_label_with_nul", [](Json& j) { j["folders"][0]["label"] = std::string("a\0b", 3); }},
    {"asset_without_folder", [](Json& j) { j["assets"][0].erase("folder"); }},
    {"grade_with_extra_key", [](Json& j) { j["clips"][0]["grade"]["gamma"] = 1.0; }},
    {"mask_point_missing_key", [](Json& j) { j["clips"][1]["mask"]["points"][0].erase("outY"); }},
    {"animation_not_a_list", [](Json& j) { j["clips"][0]["animation"]["x"] = Json::object(); }},
    {"keyframe_with_real_ms", [](Json& j) { j["clips"][0]["animation"]["x"][0]["ms"] = 1.5; }},
    {"keyframe_of_unknown_channel",
     [](Json& j) { j["clips"][0]["animation"]["volume"] = j["clips"][0]["animation"]["x"]; }},
    {"transition_not_an_object", [](Json& j) { j["clips"][1]["transition"] = "dissolve"; }},
    {"folder_with_null_parent", [](Json& j) { j["folders"][0]["parent"] = nullptr; }},
    {"clip_not_an_object", [](Json& j) { j["clips"][0] = 12; }},
    {"clips_not_a_list", [](Json& j) { j["clips"] = Json::object(); }},
    {"document_not_an_object", [](Json& j) { j = Json::array(); }},
    {"integer_past_int64",
     [](Json& j) { j["clips"][0]["endMs"] = std::numeric_limits<std::uint64_t>::max(); }},
};

class RefusedDocuments : public testing::TestWithParam<Mutation> {};

TEST_P(RefusedDocuments, WithTheReadersSingleMessage) {
    // Each case starts from a fresh copy of a document both readers accept, so the refusal can
    // only come from its own change.
    Json json = timelineToJson(richDocument());
    GetParam().change(json);
    EXPECT_EQ(refusalOf(json), kUnsupported);
}

// The names become gtest suffixes, so two entries may not share one.
INSTANTIATE_TEST_SUITE_P(TimelineJson, RefusedDocuments, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A value of the wrong type, or null, at every key of a version 3 clip is refused.
TEST(TimelineJson, EveryWrongTypeAtEveryClipKeyIsRefused) {
    const Json base = timelineToJson(richDocument());
    // One value of each JSON type, with an integer and a real counted apart.
    const Json wrongValues[] = {nullptr, "text", 7, 0.5, true, Json::array(), Json::object()};
    for (const auto& [key, value] : base["clips"][1].items()) {
        for (const Json& wrong : wrongValues) {
            // Skips pairs that are not a type error. 7 at volume is left out because integers pass
            // for reals, so a refusal would concern its range; 0.5 at atMs is kept, because an
            // integer key takes no real.
            const bool sameType = wrong.type() == value.type() ||
                                  (value.is_number_float() && wrong.is_number()) ||
                                  (value.is_number_integer() && wrong.is_number_integer());
            if (sameType) continue;
            // Copies the base each time so that one wrong value does not hide the next.
            Json json = base;
            json["clips"][1][key] = wrong;
            EXPECT_EQ(refusalOf(json), kUnsupported) << key << " = " << wrong.dump();
        }
    }
}

TEST(TimelineJson, Version1WithTracksIsRefused) {
    Json json = decodeJson(readFixture("version1.json"));
    // The list is empty, so its contents cannot be the cause: in version 1 the mere presence of
    // the key is refused.
    json["tracks"] = Json::array();
    EXPECT_EQ(refusalOf(json), kUnsupported);
}

// The media item of a version 1 clip takes the clip's label: a label the writer could not give back
// is refused on reading, never accepted into a document that cannot be opened once saved.
TEST(TimelineJson, Version1ClipLabelWithNulIsRefused) {
    Json json = decodeJson(readFixture("version1.json"));
    // The explicit length of 8 covers five letters, the NUL, the space and the 2; without it the
    // string would end at "Prise" and be valid.
    json["clips"][1]["label"] = std::string("Prise\0 2", 8);
    EXPECT_EQ(refusalOf(json), kUnsupported);
}

TEST(AssetFromJson, ChecksIdLengthAndNul) {
    const Json good =
        Json::parse(R"({"id":"cam","label":"Cam","durationMs":100,"folder":"","kind":"video"})");
    // Shows that the base is accepted, so each refusal below comes from the one field changed.
    EXPECT_EQ(assetFromJson(good).durationMs, 100);
    for (const char* field : {"id", "label", "folder"}) {
        Json bad = good;
        // Each length is one past its limit: 80 characters for an identifier, 32768 units for
        // other strings.
        bad[field] = std::string(field) == "id" ? std::string(81, 'a') : std::string(32769, 'a');
        EXPECT_THROW(assetFromJson(bad), FormatError) << field;
    }
    Json unknown = good;
    unknown["kind"] = "gif";
    EXPECT_THROW(assetFromJson(unknown), FormatError);
}

}  // namespace
}  // namespace kavro
