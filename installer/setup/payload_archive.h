#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// The files the setup program carries: each with its path relative to the installed version
// folder, its bytes and whether it is a program. Written by kavro_pack at build time, read by
// the setup program from its own read-only data.
struct PayloadEntry {
    QString name;
    QByteArray bytes;
    bool executable = false;

    bool operator==(const PayloadEntry&) const = default;
};

namespace payload_archive {

// A relative path of plain parts: no empty part, no "." or "..", no backslash, no NUL.
bool isSafeEntryName(const QString& name);

QByteArray write(const QList<PayloadEntry>& entries);

// Nothing when the bytes are not a whole archive or an entry name is not safe.
std::optional<QList<PayloadEntry>> read(QByteArrayView bytes);

}  // namespace payload_archive
