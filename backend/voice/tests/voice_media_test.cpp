#include "backend/voice/voice_media.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace kavro::backend {
namespace {

TEST(VoiceMedia, ToneHasTheAskedLengthAndReadsBack) {
    for (qint64 ms : {0, 1, 1500, 300'000}) {
        const QByteArray wav = toneWav(ms);
        EXPECT_EQ(wav.size(), 44 + ms * 32 * 2) << ms;
        EXPECT_EQ(wavDurationMs(wav), ms) << ms;
    }
}

TEST(VoiceMedia, NotAWaveFileHasNoLength) {
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("RIFF"), QByteArray(100, 'a'), toneWav(100).left(30)}) {
        EXPECT_EQ(wavDurationMs(bytes), 0);
    }
}

TEST(VoiceMedia, UnitsBecomeNumberedSrtCues) {
    const QJsonArray units{QJsonObject{{"start", 0.0}, {"end", 1.25}, {"text", "Un"}},
                           QJsonObject{{"start", 3661.5}, {"end", 3662.0}, {"text", "Deux"}}};
    EXPECT_EQ(unitsToSrt(units),
              "1\n00:00:00,000 --> 00:00:01,250\nUn\n\n2\n01:01:01,500 --> 01:01:02,000\nDeux\n\n");
}

}  // namespace
}  // namespace kavro::backend
