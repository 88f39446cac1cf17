/*
 * Measures WAV files and generates a test tone and SRT text. wavDurationMs walks the chunks of a
 * file and trusts a byte rate only after pcmByteRate has checked it; toneWav writes the one header
 * layout that passes that check, so its output reads back with the length asked for. All numbers
 * go through little-endian helpers, whatever the host's byte order.
 */
#include "backend/voice/voice_media.h"

#include <QJsonObject>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace kavro::backend {
namespace {

constexpr int kRate = 32000;

// Neither reader checks bounds: the caller must know that the bytes from at onwards exist.
quint32 readU32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}
quint16 readU16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}
void appendU32(QByteArray& bytes, quint32 value) {
    uchar raw[4];
    qToLittleEndian(value, raw);
    bytes.append(reinterpret_cast<const char*>(raw), 4);
}
void appendU16(QByteArray& bytes, quint16 value) {
    uchar raw[2];
    qToLittleEndian(value, raw);
    bytes.append(reinterpret_cast<const char*>(raw), 2);
}

// The byte rate of 16-bit PCM described by a "fmt " chunk's fields, when its rates agree.
std::optional<qint64> pcmByteRate(const QByteArray& wav, qsizetype fields) {
    const quint16 format = readU16(wav, fields);
    const quint16 channels = readU16(wav, fields + 2);
    const quint32 sampleRate = readU32(wav, fields + 4);
    const quint32 byteRate = readU32(wav, fields + 8);
    const quint16 blockAlign = readU16(wav, fields + 12);
    const quint16 bits = readU16(wav, fields + 14);
    // The lowest byte rate that passes is 8000 * 2 = 16000, so the division in wavDurationMs
    // cannot be by zero. The highest is 384000 * 16 = 6144000, so the product fits in 32 bits.
    const bool plausible = format == 1 && bits == 16 && channels >= 1 && channels <= 8 &&
                           sampleRate >= 8000 && sampleRate <= 384000 && blockAlign == channels * 2 &&
                           byteRate == sampleRate * blockAlign;
    return plausible ? std::optional<qint64>(byteRate) : std::nullopt;
}

QByteArray toneSecond() {
    QByteArray second;
    second.reserve(kRate * 2);
    for (int i = 0; i < kRate; ++i) {
        const double value = 0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate);
        // Going through qint16 first keeps the sign of the lower half of the wave as two's
        // complement. The peak is about 9830.
        appendU16(second, static_cast<quint16>(static_cast<qint16>(value * 32767.0)));
    }
    return second;
}

QByteArray srtTime(double seconds) {
    // Rounding to whole milliseconds before splitting lets the carry pass through: 59.9996 s
    // becomes 60000 ms and prints as 00:01:00,000. Negative times become 0.
    const auto ms = static_cast<qint64>(std::llround(std::max(0.0, seconds) * 1000.0));
    return QString::asprintf("%02lld:%02lld:%02lld,%03lld", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                             ms % 1000)
        .toLatin1();
}

}  // namespace

qint64 wavDurationMs(const QByteArray& wav) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return 0;
    std::optional<qint64> byteRate;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = readU32(wav, at + 4);
        // The 24 bytes are the 8-byte chunk header and the 16 bytes of fields that pcmByteRate
        // reads; a shorter chunk is skipped.
        if (id == "fmt " && size >= 16 && at + 24 <= wav.size()) byteRate = pcmByteRate(wav, at + 8);
        if (id == "data") {
            // The format must come before the data; without a valid one the samples have no known
            // length.
            if (!byteRate) return 0;
            const qint64 available = std::min<qint64>(size, wav.size() - at - 8);
            return available * 1000 / *byteRate;
        }
        // Chunks are padded to an even length, so a chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<qsizetype>(size) + (size & 1u);
    }
    return 0;
}

QByteArray toneWav(qint64 durationMs) {
    // Clamping first keeps the product in range and turns negative lengths into 0. Multiplying
    // before dividing is exact, at 32 samples per millisecond.
    const qint64 samples = std::clamp<qint64>(durationMs, 0, kMaxToneMs) * kRate / 1000;
    const auto dataBytes = static_cast<quint32>(samples * 2);
    QByteArray wav;
    wav.reserve(44 + dataBytes);
    wav.append("RIFF");
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36 header bytes plus the samples.
    appendU32(wav, 36 + dataBytes);
    wav.append("WAVEfmt ");
    appendU32(wav, 16);
    appendU16(wav, 1);  // PCM
    appendU16(wav, 1);  // mono
    appendU32(wav, kRate);
    appendU32(wav, kRate * 2);
    appendU16(wav, 2);
    appendU16(wav, 16);
    wav.append("data");
    appendU32(wav, dataBytes);
    // One second holds a whole number of periods, so the tone is that second repeated.
    static const QByteArray second = toneSecond();
    for (qint64 left = samples * 2; left > 0; left -= second.size()) {
        // The last piece may be partial: 1500 ms is 96000 bytes, one full second of 64000 and then
        // 32000.
        wav.append(second.constData(), std::min<qint64>(left, second.size()));
    }
    return wav;
}

QByteArray unitsToSrt(const QJsonArray& units) {
    QByteArray srt;
    int number = 0;
    for (const auto& value : units) {
        const QJsonObject unit = value.toObject();
        // Cues are numbered from 1 in array order, without sorting by time.
        srt += QByteArray::number(++number) + "\n" + srtTime(unit.value("start").toDouble()) + " --> " +
               srtTime(unit.value("end").toDouble()) + "\n" + unit.value("text").toString().toUtf8() + "\n\n";
    }
    return srt;
}

}  // namespace kavro::backend
