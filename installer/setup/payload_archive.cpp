/*
 * Turns a list of entries into one byte array and back through QDataStream. Both directions use
 * the same stream version and the same field order (name, executable flag, bytes), so a change to
 * one side needs the same change on the other.
 */
#include "installer/setup/payload_archive.h"

#include <QBuffer>
#include <QDataStream>

namespace payload_archive {
namespace {

constexpr quint32 kMagic = 0x4B56504B;  // "KVPK"
constexpr quint32 kVersion = 1;

}  // namespace

bool isSafeEntryName(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QChar(0))) return false;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        // The split keeps empty parts, so "/a", "a/" and "a//b" are refused here.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    }
    return true;
}

QByteArray write(const QList<PayloadEntry>& entries) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << quint32(entries.size());
    for (const PayloadEntry& entry : entries) out << entry.name << entry.executable << entry.bytes;
    return bytes;
}

std::optional<QList<PayloadEntry>> read(QByteArrayView bytes) {
    // Wraps the caller's bytes without copying them, so they must stay alive during the read.
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) return std::nullopt;
    QList<PayloadEntry> entries;
    for (quint32 i = 0; i < count; ++i) {
        PayloadEntry entry;
        in >> entry.name >> entry.executable >> entry.bytes;
        // Checked on each turn, so a count larger than the data ends at the first short read.
        if (in.status() != QDataStream::Ok || !isSafeEntryName(entry.name)) return std::nullopt;
        entries.append(entry);
    }
    if (!in.atEnd()) return std::nullopt;
    return entries;
}

}  // namespace payload_archive
