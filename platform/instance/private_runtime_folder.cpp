/*
 * Picks the runtime folder from the environment, and returns a candidate only after
 * isPrivateFolderOf has checked it.
 */
#include "platform/instance/private_runtime_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <cerrno>
#include <cstdlib>

namespace kavro {

bool isPrivateFolderOf(const QString& folder, uid_t uid) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
    // The mask 077 keeps the group and other bits: 0700 leaves 0 and passes, 0755 leaves 055 and
    // fails.
    return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & 077) == 0;
}

std::optional<QString> privateRuntimeFolder(uid_t uid) {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolderOf(runtime, uid))
        return runtime;

    const char* tmp = std::getenv("TMPDIR");
    const QString base = (tmp && *tmp == '/') ? QFile::decodeName(tmp) : QStringLiteral("/tmp");
    const QString fallback = base + "/kavro-" + QString::number(uid);
    // A folder left by an earlier start gives EEXIST, which says nothing about its owner or mode,
    // hence the check below.
    if (::mkdir(QFile::encodeName(fallback).constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!isPrivateFolderOf(fallback, uid)) return std::nullopt;
    return fallback;
}

}  // namespace kavro
