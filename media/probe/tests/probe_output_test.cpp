/*
 * Feeds JSON text held in memory to readProbeOutput and checks either the findings or the exact
 * refusal message. It then checks how probedKind picks a clip's kind and how mediaItemLabel
 * shortens a name. Messages are compared whole, so rewording one in the reader fails these tests.
 */
#include <gtest/gtest.h>

#include "document/format_error.h"
#include "media/probe/probe_media_file.h"
#include "media/testing/refusal.h"

namespace kavro {
namespace {

std::string outputRefusal(const QByteArray& json) {
    return testing::refusalOf([&] { readProbeOutput(json); });
}

// The duration goes in as raw JSON, so the caller supplies any quotes: "\"3\"" becomes a string
// and 2.5 a bare number.
QByteArray probeJson(const QByteArray& duration, const QByteArray& streams = R"([{"codec_type":"video"}])") {
    return R"({"programs":[],"streams":)" + streams + R"(,"format":{"duration":)" + duration + "}}";
}

TEST(ProbeOutput, ReadsDurationAndStreamKinds) {
    const ProbeFindings findings =
        readProbeOutput(probeJson(R"("2.0005")", R"([{"codec_type":"audio"},{"codec_type":"video"}])"));
    // 2.0005 s is 2000.5 ms, so the half millisecond must round up rather than be cut off.
    EXPECT_EQ(findings.durationMs, 2001);
    EXPECT_TRUE(findings.hasVideo);
    EXPECT_TRUE(findings.hasAudio);
    // The longest duration accepted here, 60 hours; 216000.5 is refused below.
    EXPECT_EQ(readProbeOutput(probeJson(R"("216000")")).durationMs, 216'000'000);
}

TEST(ProbeOutput, RefusesDurationsOutOfRange) {
    // The last two are unquoted: 2.5 is within range but refused because it is not a string.
    for (const char* duration : {"\"0\"", "\"0.000000\"", "\"-1\"", "\"216000.5\"", "\"N/A\"", "\"inf\"",
                                 "\"nan\"", "\"\"", "2.5", "null"}) {
        EXPECT_EQ(outputRefusal(probeJson(duration)), "Durée non prise en charge.") << duration;
    }
    EXPECT_EQ(outputRefusal(R"({"streams":[{"codec_type":"video"}],"format":{}})"),
              "Durée non prise en charge.");
    EXPECT_EQ(outputRefusal(R"({"streams":[{"codec_type":"video"}]})"), "Durée non prise en charge.");
}

TEST(ProbeOutput, NeedsAnAudioOrVideoStream) {
    // The duration is valid, so only the streams can cause the refusal.
    EXPECT_EQ(outputRefusal(probeJson("\"3\"", "[]")), "Aucune piste audio ou vidéo.");
    EXPECT_EQ(outputRefusal(probeJson("\"3\"", R"([{"codec_type":"subtitle"},{"codec_type":"data"}])")),
              "Aucune piste audio ou vidéo.");
    EXPECT_EQ(outputRefusal(R"({"format":{"duration":"3"}})"), "Aucune piste audio ou vidéo.");
}

TEST(ProbeOutput, OutputThatIsNotAnObjectIsUnreadable) {
    for (const QByteArray& json :
         {QByteArray(""), QByteArray("[]"), QByteArray("{\"format\":"), QByteArray("garbage")}) {
        EXPECT_EQ(outputRefusal(json), "Média illisible.") << json.toStdString();
    }
}

TEST(ProbedKind, AudioWithACoverStaysAudio) {
    const ProbeFindings both{1000, true, true}, soundOnly{1000, false, true}, pictureOnly{1000, true, false};
    // The extension decides only when both streams exist, and its case is ignored. With one
    // stream, the stream wins: sound in a .webm is audio, a picture in an .mp3 is video.
    EXPECT_EQ(probedKind(both, "/m/song.mp3"), ClipKind::audio);
    EXPECT_EQ(probedKind(both, "/m/song.M4A"), ClipKind::audio);
    EXPECT_EQ(probedKind(both, "/m/film.mp4"), ClipKind::video);
    EXPECT_EQ(probedKind(soundOnly, "/m/voice.webm"), ClipKind::audio);
    EXPECT_EQ(probedKind(pictureOnly, "/m/silent.mp3"), ClipKind::video);
}

TEST(MediaItemLabel, KeepsTheFirst120Characters) {
    const QString long121 = QString(120, u'é') + "x";
    EXPECT_EQ(mediaItemLabel(long121), QString(120, u'é').toStdString());
    EXPECT_EQ(mediaItemLabel("clip.mp4"), "clip.mp4");
    // An emoji across the cut is dropped whole rather than halved.
    const QString emojiAtCut = QString(119, u'a') + QString::fromUtf8("🎬");
    // 119 letters plus the emoji's two UTF-16 units make 121, so a plain cut at 120 would keep
    // half of the pair.
    EXPECT_EQ(mediaItemLabel(emojiAtCut), std::string(119, 'a'));
}

}  // namespace
}  // namespace kavro
