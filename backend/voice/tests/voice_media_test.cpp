/*
 * Checks the WAV and SRT helpers by round trip and by hand-built input. Tones from toneWav are
 * read back through wavDurationMs, while wavWith assembles headers whose fields can contradict
 * each other or the bytes that follow. The last test fixes the exact SRT text, blank lines
 * included.
 */
#include "backend/voice/voice_media.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace kavro::backend {
namespace {

TEST(VoiceMedia, ToneHasTheAskedLengthAndReadsBack) {
    for (qint64 ms : {0, 1, 1500, 300'000}) {
        const QByteArray wav = toneWav(ms);
        // One millisecond is 32 samples of 2 bytes after a 44-byte header, so 1500 ms gives 44 +
        // 96000 bytes.
        EXPECT_EQ(wav.size(), 44 + ms * 32 * 2) << ms;
        EXPECT_EQ(wavDurationMs(wav), ms) << ms;
    }
}

TEST(VoiceMedia, NotAWaveFileHasNoLength) {
    // The tone cut to 30 bytes still starts with RIFF and WAVE, but its "fmt " fields end at byte
    // 36, so no byte rate is read.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("RIFF"), QByteArray(100, 'a'), toneWav(100).left(30)}) {
        EXPECT_EQ(wavDurationMs(bytes), 0);
    }
}

// The defaults describe valid 16-bit mono at 32 kHz, so each case below names just the fields it
// changes.
struct WavHeader {
    quint16 channels = 1;
    quint32 sampleRate = 32000;
    quint32 byteRate = 64000;
    quint16 blockAlign = 2;
    quint16 bits = 16;
    quint32 dataSize = 0;  // as claimed, whatever follows
};

QByteArray littleEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// Claimed size and real size are separate: h.dataSize goes into the header, dataBytes zeros follow
// it. For 0xFFFFFFF0 the RIFF size wraps to 20, which does not matter because wavDurationMs skips
// that field.
QByteArray wavWith(const WavHeader& h, qsizetype dataBytes) {
    return "RIFF" + littleEndian(36 + h.dataSize, 4) + "WAVEfmt " + littleEndian(16, 4) + littleEndian(1, 2) +
           littleEndian(h.channels, 2) + littleEndian(h.sampleRate, 4) + littleEndian(h.byteRate, 4) +
           littleEndian(h.blockAlign, 2) + littleEndian(h.bits, 2) + "data" + littleEndian(h.dataSize, 4) +
           QByteArray(dataBytes, '\0');
}

// A header's claims never stretch the length past what the samples present give.
TEST(VoiceMedia, TheLengthComesFromTheSamplesPresent) {
    struct Case {
        const char* name;
        WavHeader header;
        qsizetype dataBytes;
        qint64 expectedMs;
    };
    // The expected lengths are present bytes * 1000 / byte rate: 32000 * 1000 / 64000 = 500 for
    // the oversized claim, 96000 * 1000 / 192000 = 500 for stereo. Headers with disagreeing rates
    // or 8-bit samples give 0.
    const Case cases[] = {
        {"a plain header", {.dataSize = 64000}, 64000, 1000},
        {"a byte rate of 1", {.byteRate = 1, .dataSize = 40000}, 40000, 0},
        {"a byte rate the sample rate disagrees with", {.byteRate = 2000, .dataSize = 40000}, 40000, 0},
        {"a sample rate of 1", {.sampleRate = 1, .byteRate = 2, .dataSize = 40000}, 40000, 0},
        {"8-bit samples", {.byteRate = 32000, .blockAlign = 1, .bits = 8, .dataSize = 32000}, 32000, 0},
        {"a data size of 4 GiB over 32 KB", {.dataSize = 0xFFFFFFF0u}, 32000, 500},
        {"stereo at 48 kHz",
         {.channels = 2, .sampleRate = 48000, .byteRate = 192000, .blockAlign = 4, .dataSize = 96000},
         96000,
         500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wavDurationMs(wavWith(c.header, c.dataBytes)), c.expectedMs) << c.name;
    }
}

TEST(VoiceMedia, TheToneStopsAtTheLongestResult) {
    const QByteArray longest = toneWav(10 * kMaxToneMs);
    // kMaxToneMs is 655359, which makes 44 + 655359 * 64 = 41943020 bytes, 20 under the upload
    // limit.
    EXPECT_LE(longest.size(), kMaxVoiceUploadBytes);
    EXPECT_EQ(longest, toneWav(kMaxToneMs));
    EXPECT_EQ(wavDurationMs(longest), kMaxToneMs);
    EXPECT_EQ(toneWav(-5), toneWav(0));
}

TEST(VoiceMedia, UnitsBecomeNumberedSrtCues) {
    // The second unit starts past one hour, so hours, minutes, seconds and milliseconds are all
    // non-zero in its cue.
    const QJsonArray units{QJsonObject{{"start", 0.0}, {"end", 1.25}, {"text", "Un"}},
                           QJsonObject{{"start", 3661.5}, {"end", 3662.0}, {"text", "Deux"}}};
    EXPECT_EQ(unitsToSrt(units),
              "1\n00:00:00,000 --> 00:00:01,250\nUn\n\n2\n01:01:01,500 --> 01:01:02,000\nDeux\n\n");
}

}  // namespace
}  // namespace kavro::backend
