#include "speech/transcription/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <stdexcept>

namespace kavro {
namespace {

// Made with mode 0700, or already there as a folder (not a link) of ours that nobody else may enter.
void requirePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("a private temporary folder cannot be created");
    }
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        throw std::runtime_error("the private temporary folder is not ours alone");
    }
}

}  // namespace

QString privateTemporaryFolder(const QString& name) {
    const QString base = QDir::tempPath() + QStringLiteral("/kavro-") + QString::number(::geteuid());
    requirePrivateFolder(base);
    const QString folder = base + u'/' + name;
    requirePrivateFolder(folder);
    return folder;
}

}  // namespace kavro
