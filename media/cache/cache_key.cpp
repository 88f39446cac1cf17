/*
 * Turns a file's path, size and modification time into a text that changes with the file, then
 * hashes that text with a variant into a fixed-length name.
 */
#include "media/cache/cache_key.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>

#include "document/format_error.h"

namespace kavro {

QString fileFingerprint(const QString& path) {
    struct stat status {};
    // A relative path is refused before stat, as its meaning would depend on the working folder.
    // stat follows links, so a link to a regular file passes.
    if (!path.startsWith(u'/') || ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        throw FormatError("Média absent.");
    }
    const std::int64_t modifiedMicros =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000 + status.st_mtim.tv_nsec / 1000;
    return path + u'|' + QString::number(static_cast<qint64>(status.st_size)) + u'|' +
           QString::number(modifiedMicros);
}

QString mediaCacheKey(const QString& fingerprint, std::int64_t variant) {
    const QByteArray text = (fingerprint + u'|' + QString::number(static_cast<qint64>(variant))).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

}  // namespace kavro
