/*
 * Scans the bytes by hand and stops at the first non-digit, so "42\r\n" gives 42 and "-3" gives 0.
 */
#include "installer/progress_file.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>

std::optional<int> parseProgress(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    const bool negative = i < bytes.size() && bytes[i] == '-';
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) ++i;
    const qsizetype digitsStart = i;
    long long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) value = value * 10 + (bytes[i] - '0');
    // Blanks or a sign with no digit after them give no value, not 0.
    if (i == digitsStart) return std::nullopt;
    return int(std::clamp(negative ? -value : value, 0LL, 100LL));
}

std::optional<int> readProgressFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Ten bytes hold ten digits at most, so the parser's long long cannot overflow here.
    return parseProgress(file.read(10));
}
