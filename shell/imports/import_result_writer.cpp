#include "shell/imports/import_result_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "shell/imports/is_uuid_v4.h"
#include "shell/imports/rename_no_replace.h"

namespace kavro {
namespace {

// The members in their fixed order; the id is a checked UUID and the code one of ours, so
// neither needs escaping.
QByteArray resultJson(const QString& requestId, const std::optional<QString>& errorCode) {
    const QString status = errorCode ? "error" : "ready";
    const QString code = errorCode ? '"' + *errorCode + '"' : "null";
    return QString("{\"schema_version\":1,\"request_id\":\"%1\",\"status\":\"%2\",\"error_code\":%3}\n")
        .arg(requestId, status, code)
        .toUtf8();
}

bool exists(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

bool writeFlushed(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

}  // namespace

QString ImportResultWriter::defaultFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + "/Molvane/Kavro/ImportResults";
}

ImportResultWriter::ImportResultWriter(QString folder) : folder_(std::move(folder)) {}

QString ImportResultWriter::resultPath(const QString& requestId) const {
    return folder_ + '/' + requestId.toLower() + ".json";
}

void ImportResultWriter::writeImportResult(const std::optional<QString>& requestId,
                                           const std::optional<QString>& errorCode) const {
    if (!requestId || !isUuidV4(*requestId) || folder_.isEmpty()) return;
    if (!QDir().mkpath(folder_)) return;
    const QByteArray target = QFile::encodeName(resultPath(*requestId));
    if (exists(target)) return;
    const QByteArray pending = target + ".pending";
    if (!writeFlushed(pending, resultJson(requestId->toLower(), errorCode))) return;
    if (renameNoReplace(QFile::decodeName(pending), QFile::decodeName(target)) != RenameResult::Renamed)
        ::unlink(pending.constData());
}

}  // namespace kavro
