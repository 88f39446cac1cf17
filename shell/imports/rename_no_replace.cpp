/*
 * Moves a file to a name only while that name is free, with renameat2 or else a hard link.
 */
#include "shell/imports/rename_no_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>

namespace kavro {

RenameResult renameNoReplace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameResult::Renamed;
    if (errno == EEXIST) return RenameResult::TargetExists;
    // EINVAL and ENOSYS lead on to the fallback; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) return RenameResult::Failed;
    // link also refuses an existing target, so the fallback replaces nothing.
    if (::link(source.constData(), target.constData()) != 0)
        return errno == EEXIST ? RenameResult::TargetExists : RenameResult::Failed;
    ::unlink(source.constData());
    return RenameResult::Renamed;
}

}  // namespace kavro
