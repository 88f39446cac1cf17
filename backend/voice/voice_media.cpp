#include "backend/voice/voice_media.h"

#include <QJsonObject>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kavro::backend {
namespace {

constexpr int kRate = 32000;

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

QByteArray srtTime(double seconds) {
    const auto ms = static_cast<qint64>(std::llround(std::max(0.0, seconds) * 1000.0));
    return QString::asprintf("%02lld:%02lld:%02lld,%03lld", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                             ms % 1000)
        .toLatin1();
}

}  // namespace

qint64 wavDurationMs(const QByteArray& wav) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return 0;
    quint32 byteRate = 0;
    quint16 format = 0;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = readU32(wav, at + 4);
        if (id == "fmt " && size >= 16 && at + 24 <= wav.size()) {
            format = readU16(wav, at + 8);
            byteRate = readU32(wav, at + 16);
        }
        if (id == "data") {
            if (byteRate == 0 || format != 1) return 0;
            const qint64 available = std::min<qint64>(size, wav.size() - at - 8);
            return available * 1000 / byteRate;
        }
        at += 8 + static_cast<qsizetype>(size) + (size & 1u);
    }
    return 0;
}

QByteArray toneWav(qint64 durationMs) {
    const qint64 samples = durationMs * kRate / 1000;
    const auto dataBytes = static_cast<quint32>(samples * 2);
    QByteArray wav;
    wav.reserve(44 + dataBytes);
    wav.append("RIFF");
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
    for (qint64 i = 0; i < samples; ++i) {
        const double value = 0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate);
        appendU16(wav, static_cast<quint16>(static_cast<qint16>(value * 32767.0)));
    }
    return wav;
}

QByteArray unitsToSrt(const QJsonArray& units) {
    QByteArray srt;
    int number = 0;
    for (const auto& value : units) {
        const QJsonObject unit = value.toObject();
        srt += QByteArray::number(++number) + "\n" + srtTime(unit.value("start").toDouble()) + " --> " +
               srtTime(unit.value("end").toDouble()) + "\n" + unit.value("text").toString().toUtf8() + "\n\n";
    }
    return srt;
}

}  // namespace kavro::backend
