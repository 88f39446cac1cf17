/*
 * Checks which documents buildTimelineDocument accepts and with which message it refuses the
 * others. Each case in the table takes a fresh copy of the same small document, applies its change
 * to the parts and builds them; refusalOf turns the outcome into a string to compare. Many cases
 * come in pairs around a limit, one accepted and one refused. The size test at the end works
 * differently: it pads a heavy document to the byte limit and then adds one byte.
 */
#include "document/document_validation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "document/format_error.h"
#include "document/tests/document_builders.h"

namespace kavro {
namespace {

using test::asset;
using test::clip;
using test::DocumentParts;
using test::textClip;

// The texts are compared character for character with what the error carries. This one is shared
// by many rules, so a refusal with it does not tell which rule fired: a case meant to test a
// single rule has to keep the others intact.
constexpr const char* kTracks = "Timeline multipiste invalide.";
constexpr const char* kFolders = "Dossiers de projet invalides.";
constexpr const char* kFolder = "Dossier invalide.";
constexpr const char* kCircular = "Dossiers circulaires.";
constexpr const char* kMissingFolder = "Dossier de média absent.";
constexpr const char* kGrade = "Correction couleur invalide.";
constexpr const char* kMask = "Masque invalide.";
constexpr const char* kTangent = "Tangente de masque invalide.";
constexpr const char* kTransition = "Transition invalide.";
constexpr const char* kRotation = "Rotation invalide.";
constexpr const char* kPlacement = "Placez la transition entre deux clips voisins.";
constexpr const char* kAccepted = "";

// The change edits the parts from simpleParts by position. Clips 0 and 1 are c1, from 0 to 4000
// ms, and c2, from 4000 to 7000, both on v1; clip 2 is audio on a1, and clip 3 is the text clip on
// v2, from 1000 to 3000. Reordering simpleParts would aim the changes at other clips.
struct Case {
    const char* name;
    std::function<void(DocumentParts&)> change;
    const char* message;  // empty: the document is accepted
};

std::string refusalOf(const DocumentParts& parts) {
    try {
        parts.build();
        return kAccepted;
    } catch (const FormatError& error) {
        return error.what();
    }
}

TimelineClip& c1(DocumentParts& p) { return p.clips[0]; }
TimelineClip& c2(DocumentParts& p) { return p.clips[1]; }

// Ids start at v1 and a1, so with two or more video tracks and an audio track the clips of
// simpleParts still find theirs. Video tracks rely on the default kind of TimelineTrack.
std::vector<TimelineTrack> tracksOfKinds(int videos, int audios) {
    std::vector<TimelineTrack> tracks;
    for (int i = 1; i <= videos; ++i) tracks.push_back({"v" + std::to_string(i), "V" + std::to_string(i)});
    for (int i = 1; i <= audios; ++i) {
        tracks.push_back({"a" + std::to_string(i), "A" + std::to_string(i), TrackKind::audio});
    }
    return tracks;
}

// c2 overlaps c1 by `overlap` ms and carries a transition of `duration` ms.
void overlapWithTransition(DocumentParts& p, std::int64_t overlap, std::int64_t duration, const char* kind) {
    // c1 ends at 4000, so an overlap of 500 starts c2 at 3500. c2 keeps its length of 3000, so an
    // overlap of 3000 puts it wholly inside c1.
    c2(p).atMs = 4000 - overlap;
    c2(p).transition = {kind, duration};
}

// Strings holding NUL are given a length, since a plain literal would be cut at the NUL. Fades of
// 1500 and 2500 add up to c1's 4000 ms, which is why one millisecond more is refused.
const Case kCases[] = {
    {"the simple document", [](DocumentParts&) {}, kAccepted},
    // Counts and ids.
    {"16 tracks, 8 of each kind", [](DocumentParts& p) { p.tracks = tracksOfKinds(8, 8); }, kAccepted},
    {"a ninth video track", [](DocumentParts& p) { p.tracks = tracksOfKinds(9, 2); }, kTracks},
    {"a ninth audio track", [](DocumentParts& p) { p.tracks = tracksOfKinds(2, 9); }, kTracks},
    {"seventeen tracks",
     [](DocumentParts& p) {
         p.tracks = tracksOfKinds(8, 8);
         p.tracks.push_back({"x1", "X1"});
     },
     kTracks},
    {"no track", [](DocumentParts& p) { p.tracks.clear(), p.clips.clear(); }, kTracks},
    {"501 clips",
     [](DocumentParts& p) {
         // Clips of 10 ms laid end to end on v1, the last ending at 5010, so there is no overlap
         // and the count alone is wrong.
         p.clips.clear();
         for (int i = 0; i < 501; ++i) p.clips.push_back(clip("k" + std::to_string(i), "m1", i * 10, 10));
     },
     kTracks},
    {"two clips with one id", [](DocumentParts& p) { c2(p).id = "c1"; }, kTracks},
    {"two tracks with one id", [](DocumentParts& p) { p.tracks[1].id = "v1"; }, kTracks},
    {"two media items with one id", [](DocumentParts& p) { p.assets.push_back(asset("m1", 5000)); }, kTracks},
    {"a track id with a space", [](DocumentParts& p) { p.tracks[3].id = "a 2"; }, kTracks},
    {"an 80-character clip id", [](DocumentParts& p) { c1(p).id = std::string(80, 'z'); }, kAccepted},
    {"an 81-character clip id", [](DocumentParts& p) { c1(p).id = std::string(81, 'z'); }, kTracks},
    // Labels count UTF-16 code units.
    {"a track label of 40 units", [](DocumentParts& p) { p.tracks[0].label = std::string(40, 'L'); },
     kAccepted},
    {"a track label of 41 units", [](DocumentParts& p) { p.tracks[0].label = std::string(41, 'L'); },
     kTracks},
    {"a track label of 20 astral characters (40 units)",
     [](DocumentParts& p) {
         // Each character takes four bytes and two UTF-16 units: 80 bytes but 40 units, so a limit
         // counted in bytes would refuse the label. The accented letters of the next case take two
         // bytes and one unit each, again 80 bytes and 40 units.
         p.tracks[0].label.clear();
         for (int i = 0; i < 20; ++i) p.tracks[0].label += "\xF0\x9F\x8E\xAC";
     },
     kAccepted},
    {"a track label of 40 accented letters",
     [](DocumentParts& p) {
         p.tracks[0].label.clear();
         for (int i = 0; i < 40; ++i) p.tracks[0].label += "\xC3\xA9";
     },
     kAccepted},
    {"an empty track label", [](DocumentParts& p) { p.tracks[0].label.clear(); }, kTracks},
    {"a media label of 120 units", [](DocumentParts& p) { p.assets[0].label = std::string(120, 'm'); },
     kAccepted},
    {"a media label of 121 units", [](DocumentParts& p) { p.assets[0].label = std::string(121, 'm'); },
     kTracks},
    {"a clip label of 121 units", [](DocumentParts& p) { c1(p).label = std::string(121, 'c'); }, kTracks},
    {"an empty clip label", [](DocumentParts& p) { c1(p).label.clear(); }, kAccepted},
    {"a clip label with NUL", [](DocumentParts& p) { c1(p).label = std::string("c\0", 2); }, kTracks},
    {"a track label with NUL", [](DocumentParts& p) { p.tracks[0].label = std::string("V\0", 2); }, kTracks},
    {"a media label with NUL", [](DocumentParts& p) { p.assets[0].label = std::string("m\0", 2); }, kTracks},
    // Media items.
    {"a media item of 0 ms",
     [](DocumentParts& p) {
         // c1 and c2 play this item and would run past its end; without them the zero duration is
         // the one broken rule.
         p.assets[0].durationMs = 0;
         p.clips.erase(p.clips.begin(), p.clips.begin() + 2);
     },
     kTracks},
    {"a media item longer than 60 hours", [](DocumentParts& p) { p.assets[0].durationMs = 216'000'001; },
     kTracks},
    {"a media item of kind text",
     [](DocumentParts& p) { p.assets.push_back(asset("m9", 100, ClipKind::text)); }, kTracks},
    // Clip timing.
    {"a clip of length 0", [](DocumentParts& p) { c1(p).endMs = 0; }, kTracks},
    {"a negative source start", [](DocumentParts& p) { c1(p).startMs = -1; }, kTracks},
    {"fades filling the clip", [](DocumentParts& p) { c1(p).fadeInMs = 1500, c1(p).fadeOutMs = 2500; },
     kAccepted},
    {"fades one more than the clip", [](DocumentParts& p) { c1(p).fadeInMs = 1500, c1(p).fadeOutMs = 2501; },
     kTracks},
    {"a negative fade", [](DocumentParts& p) { c1(p).fadeOutMs = -1; }, kTracks},
    {"fades whose sum overflows",
     [](DocumentParts& p) { c1(p).fadeInMs = c1(p).fadeOutMs = std::numeric_limits<std::int64_t>::max(); },
     kTracks},
    {"a clip ending at 60 hours",
     [](DocumentParts& p) {
         // 3000 ms from 215,997,000 end at 216,000,000, exactly 60 hours. The media item's
         // duration is set to the same limit, which is accepted as well.
         p.assets[0].durationMs = 216'000'000;
         c2(p).atMs = 216'000'000 - 3000;
     },
     kAccepted},
    {"a clip ending 1 ms after 60 hours", [](DocumentParts& p) { c2(p).atMs = 216'000'000 - 2999; }, kTracks},
    {"a position near INT64_MAX",
     [](DocumentParts& p) { c2(p).atMs = std::numeric_limits<std::int64_t>::max() - 10; }, kTracks},
    {"a source end near INT64_MIN",
     [](DocumentParts& p) {
         // INT64_MIN - 1 does not fit in 64 bits, so subtracting the start from the end before
         // checking the range would overflow. With startMs left at 0 the subtraction would fit and
         // the case would not cover this.
         c1(p).startMs = 1;
         c1(p).endMs = std::numeric_limits<std::int64_t>::min();
     },
     kTracks},
    {"a source end past the media", [](DocumentParts& p) { c2(p).endMs = 10001; }, kTracks},
    // Properties.
    {"volume 1 and opacity 0", [](DocumentParts& p) { c1(p).volume = 1, c1(p).opacity = 0; }, kAccepted},
    {"volume above 1", [](DocumentParts& p) { c1(p).volume = 1.0001; }, kTracks},
    {"scale 0.01 and 5", [](DocumentParts& p) { c1(p).scale = 0.01, c2(p).scale = 5; }, kAccepted},
    {"scale 0", [](DocumentParts& p) { c1(p).scale = 0; }, kTracks},
    {"x of NaN", [](DocumentParts& p) { c1(p).x = std::numeric_limits<double>::quiet_NaN(); }, kTracks},
    {"y of infinity", [](DocumentParts& p) { c1(p).y = std::numeric_limits<double>::infinity(); }, kTracks},
    {"font size 11", [](DocumentParts& p) { p.clips[3].fontSize = 11; }, kTracks},
    {"text of 501 units", [](DocumentParts& p) { p.clips[3].text = std::string(501, 't'); }, kTracks},
    {"text with NUL", [](DocumentParts& p) { p.clips[3].text = std::string("a\0b", 3); }, kTracks},
    // Text clips and placement on tracks.
    {"a text clip of spaces only", [](DocumentParts& p) { p.clips[3].text = " \t\xC2\xA0 "; }, kTracks},
    {"a text clip whose source starts at 1",
     [](DocumentParts& p) { p.clips[3].startMs = 1, p.clips[3].endMs = 2001; }, kTracks},
    {"a text clip on an audio track", [](DocumentParts& p) { p.clips[3].trackId = "a2"; }, kTracks},
    {"a text clip with a media item", [](DocumentParts& p) { p.clips[3].assetId = "m1"; }, kTracks},
    {"an audio clip on a video track", [](DocumentParts& p) { p.clips[2].trackId = "v2"; }, kTracks},
    {"a video clip on an audio track", [](DocumentParts& p) { c1(p).trackId = "a2"; }, kTracks},
    {"an image clip on a video track",
     [](DocumentParts& p) {
         // The image covers 0 to 5000 on v2, where the text clip starts at 1000; moving that one
         // to 6000 avoids an overlap.
         p.assets.push_back(asset("i1", 5000, ClipKind::image));
         p.clips.push_back(clip("i", "i1", 0, 5000, "v2", ClipKind::image));
         p.clips[3].atMs = 6000;
     },
     kAccepted},
    {"a clip whose kind differs from its media", [](DocumentParts& p) { p.assets[0].kind = ClipKind::image; },
     kTracks},
    {"a clip of a missing media item", [](DocumentParts& p) { c1(p).assetId = "nope"; }, kTracks},
    {"a clip on a missing track", [](DocumentParts& p) { c1(p).trackId = "v9"; }, kTracks},
    // Overlaps and transitions.
    {"an overlap without transition", [](DocumentParts& p) { c2(p).atMs = 3500; }, kTracks},
    {"an overlap with a dissolve of its length",
     [](DocumentParts& p) { overlapWithTransition(p, 500, 500, "dissolve"); }, kAccepted},
    {"an overlap with a shorter dissolve",
     [](DocumentParts& p) { overlapWithTransition(p, 500, 400, "dissolve"); }, kPlacement},
    {"a transition of 33 ms", [](DocumentParts& p) { overlapWithTransition(p, 33, 33, "dip"); }, kTransition},
    {"a transition of 34 ms", [](DocumentParts& p) { overlapWithTransition(p, 34, 34, "dip"); }, kAccepted},
    {"a transition as long as its clip",
     [](DocumentParts& p) { overlapWithTransition(p, 3000, 3000, "slide"); }, kTransition},
    {"a transition of 5000 ms on longer clips",
     [](DocumentParts& p) {
         // c1 ends at 8000 and c2 starts at 3000, an overlap of 5000 that equals the transition.
         // The clips are 8000 and 6000 long, both longer than it, so the upper limit is what the
         // case tests.
         p.assets[0].durationMs = 20000;
         c1(p).endMs = 8000;
         c2(p).endMs = 6000;
         c2(p).atMs = 3000;
         c2(p).transition = {"dissolve", 5000};
     },
     kAccepted},
    {"a transition of 5001 ms",
     [](DocumentParts& p) {
         // Starting 1 ms earlier keeps overlap and transition equal at 5001, so the placement rule
         // holds and the maximum length is what refuses it.
         p.assets[0].durationMs = 20000;
         c1(p).endMs = 8000;
         c2(p).endMs = 6000;
         c2(p).atMs = 2999;
         c2(p).transition = {"dissolve", 5001};
     },
     kTransition},
    {"a none transition of 10 ms",
     [](DocumentParts& p) {
         c2(p).transition = {"none", 10};
     },
     kTransition},
    {"an unknown transition kind", [](DocumentParts& p) { overlapWithTransition(p, 500, 500, "wipe"); },
     kTransition},
    {"a transition on the first clip of a track",
     [](DocumentParts& p) {
         // 500 ms is a valid length, but c1 has no clip before it on v1 to blend with, hence the
         // placement message.
         c1(p).transition = {"dip", 500};
     },
     kPlacement},
    {"a transition as long as the previous clip",
     [](DocumentParts& p) {
         // c1 and c2 both start at 0 and share c1's whole 1000 ms. The transition matches the
         // overlap and is shorter than c2, but it leaves no part of c1 outside it.
         c1(p).endMs = 1000;
         c2(p).atMs = 0;
         c2(p).transition = {"dissolve", 1000};
     },
     kPlacement},
    {"a transition that reaches two clips back",
     [](DocumentParts& p) {
         // c1 runs to 4000, c2 from 3500 to 6500 and c4 from 3900 to 6900. Both transitions match
         // the overlap with the clip just before, yet c1 and c4 still share 100 ms, where three
         // clips would meet.
         p.clips.push_back(clip("c4", "m1", 6000, 3000));
         c2(p).atMs = 3500;  // c2 overlaps c1 by 500 ms
         c2(p).transition = {"dissolve", 500};
         p.clips.back().atMs = 3900;  // c4 overlaps c2 by 2600 ms, and c1 too
         p.clips.back().transition = {"dissolve", 2600};
     },
     kPlacement},
    // Folders.
    {"a folder label of 80 units with spaces",
     [](DocumentParts& p) { p.folders[0].label = std::string(40, ' ') + std::string(40, 'f'); }, kAccepted},
    {"a folder label of 81 units", [](DocumentParts& p) { p.folders[0].label = std::string(81, 'f'); },
     kFolder},
    {"a folder label of spaces only", [](DocumentParts& p) { p.folders[0].label = "   "; }, kFolder},
    {"a folder label with NUL", [](DocumentParts& p) { p.folders[0].label = std::string("f\0", 2); },
     kFolder},
    {"65 folders",
     [](DocumentParts& p) {
         // With f1 already there, 64 more make 65. Their ids differ from f1 and from one another,
         // so the count alone is wrong.
         for (int i = 0; i < 64; ++i) p.folders.push_back({"g" + std::to_string(i), "G", ""});
     },
     kFolders},
    {"two folders with one id",
     [](DocumentParts& p) {
         p.folders.push_back({"f1", "Autre", ""});
     },
     kFolders},
    {"a folder whose parent is missing", [](DocumentParts& p) { p.folders[0].parent = "zz"; }, kFolder},
    {"folders that are each other's parent",
     [](DocumentParts& p) {
         // Both parents exist, so the missing-parent rule is kept; following the parents goes from
         // A to B and back without reaching the root.
         p.folders = {{"A", "A", "B"}, {"B", "B", "A"}};
     },
     kCircular},
    {"a folder that is its own parent", [](DocumentParts& p) { p.folders[0].parent = "f1"; }, kCircular},
    {"nested folders",
     [](DocumentParts& p) {
         p.folders.push_back({"f2", "Sous-dossier", "f1"});
     },
     kAccepted},
    {"a media item in a missing folder", [](DocumentParts& p) { p.assets[0].folder = "f9"; }, kMissingFolder},
    {"a media item in a folder", [](DocumentParts& p) { p.assets[0].folder = "f1"; }, kAccepted},
    // Grades, masks, rotation.
    {"exposure -4 and saturation 2",
     [](DocumentParts& p) { c1(p).grade.exposure = -4, c1(p).grade.saturation = 2; }, kAccepted},
    {"exposure 4.01", [](DocumentParts& p) { c1(p).grade.exposure = 4.01; }, kGrade},
    {"vibrance NaN", [](DocumentParts& p) { c1(p).grade.vibrance = std::nan(""); }, kGrade},
    {"a pen mask with 2 points",
     [](DocumentParts& p) {
         c1(p).mask.kind = "pen";
         c1(p).mask.points = {MaskPoint{0.1, 0.1}, MaskPoint{0.5, 0.5}};
     },
     kMask},
    {"a pen mask with 3 points",
     [](DocumentParts& p) {
         // The third point has tangents of -1 and 1, which are accepted, whereas 1.5 is refused
         // further down.
         c1(p).mask.kind = "pen";
         c1(p).mask.points = {MaskPoint{0.1, 0.1}, MaskPoint{0.5, 0.5}, MaskPoint{0.9, 0.1, -1, 1, 1, -1}};
     },
     kAccepted},
    {"a rectangle with a point",
     [](DocumentParts& p) {
         // The same point is accepted in a pen mask; here its mere presence is refused.
         c1(p).mask.kind = "rectangle";
         c1(p).mask.points = {MaskPoint{0.1, 0.1}};
     },
     kMask},
    {"a rounded mask of radius 0.51",
     [](DocumentParts& p) { c1(p).mask.kind = "rounded", c1(p).mask.radius = 0.51; }, kMask},
    {"a mask with left equal to right", [](DocumentParts& p) { c1(p).mask.left = c1(p).mask.right = 0.5; },
     kMask},
    {"an unknown mask kind", [](DocumentParts& p) { c1(p).mask.kind = "star"; }, kMask},
    {"a pen point with a tangent of 1.5",
     [](DocumentParts& p) {
         // Three points satisfy the count, so the refusal comes from the tangent and has its own
         // message instead of the mask one.
         c1(p).mask.kind = "pen";
         c1(p).mask.points = {MaskPoint{0.1, 0.1, 1.5}, MaskPoint{0.5, 0.5}, MaskPoint{0.9, 0.1}};
     },
     kTangent},
    {"a pen vertex outside the frame",
     [](DocumentParts& p) {
         // A vertex outside the frame is reported with the tangent message, not the mask one,
         // although its tangents are left at their defaults.
         c1(p).mask.kind = "pen";
         c1(p).mask.points = {MaskPoint{-0.1, 0.1}, MaskPoint{0.5, 0.5}, MaskPoint{0.9, 0.1}};
     },
     kTangent},
    {"rotation 3600 and -3600", [](DocumentParts& p) { c1(p).rotation = 3600, c2(p).rotation = -3600; },
     kAccepted},
    {"rotation 3600.5", [](DocumentParts& p) { c1(p).rotation = 3600.5; }, kRotation},
    // The earliest rule decides.
    {"a circular folder and 17 tracks",
     [](DocumentParts& p) {
         // Two rules are broken and the track message is expected, so tracks must be checked
         // before folder cycles. The next case pins grade before rotation in the same way.
         // Reordering the checks would change which message is reported.
         p.folders[0].parent = "f1";
         p.tracks = tracksOfKinds(8, 8);
         p.tracks.push_back({"x1", "X1"});
     },
     kTracks},
    {"a bad grade before a bad rotation on one clip",
     [](DocumentParts& p) { c1(p).rotation = 4000, c1(p).grade.contrast = 2; }, kGrade},
};

class ValidationRules : public testing::TestWithParam<Case> {};

TEST_P(ValidationRules, RefuseWithTheMessageOfTheFirstBrokenRule) {
    DocumentParts parts = test::simpleParts();
    GetParam().change(parts);
    EXPECT_EQ(refusalOf(parts), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Documents, ValidationRules, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // Test names may hold just letters, digits and underscores, and must still differ after this
    // replacement. The cast is needed because isalnum is undefined for a negative char.
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// Heavy clips up to the size limit, then longer clip labels to land on exactly `target` bytes.
DocumentParts partsOfSize(std::int64_t target) {
    DocumentParts parts = test::heavyParts(500);
    const auto size = [&] { return parts.build().encodedSize(); };
    for (auto& clip : parts.clips) {
        const std::int64_t room = target - size();
        if (room <= 0) break;
        // A label holds up to 120 units, and each added l is one byte of JSON. With 300 bytes to
        // fill, labels of 7 characters take 113, 113 and then the remaining 74. pad is at most
        // room, so padding does not overshoot the target and make the next build() throw.
        const auto pad = std::min<std::int64_t>(room, 120 - static_cast<std::int64_t>(clip.label.size()));
        clip.label += std::string(static_cast<std::size_t>(pad), 'l');
    }
    return parts;
}

TEST(DocumentSize, LimitIsExactlyTwoMebibytes) {
    DocumentParts parts = partsOfSize(kMaxDocumentBytes);
    // Also catches labels running out before the target is reached, in which case the extra byte
    // below would prove nothing.
    ASSERT_EQ(parts.build().encodedSize(), kMaxDocumentBytes);
    // Padding starts from the first clip, which leaves the last label room for this character, so
    // the byte count is the rule it breaks.
    parts.clips.back().label += "!";
    EXPECT_EQ(refusalOf(parts), "Projet trop volumineux : simplifiez les images clés ou les masques.");
}

}  // namespace
}  // namespace kavro
