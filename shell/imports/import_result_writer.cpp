/*
 * Writes the outcome of an import as a small JSON file named after its request id. The text goes
 * to a pending file first and is then moved to its final name, so a reader of that name does not
 * meet a half-written result. The first result for an id stands, and later ones are dropped.
 */
#include "shell/imports/import_result_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>

#include "shell/backend/durable_file.h"
#include "shell/imports/is_uuid_v4.h"
#include "shell/imports/rename_no_replace.h"

namespace kavro {
namespace {

// The members in their fixed order; the id is a checked UUID and the code one of ours, so
// neither needs escaping.
QByteArray resultJson(const QString& requestId, const std::optional<QString>& errorCode) {
    const QString status = errorCode ? "error" : "ready";
    // The quotes belong to the value, so that success gives a bare null:
    // "status":"ready","error_code":null against "status":"error","error_code":"invalid_media".
    const QString code = errorCode ? '"' + *errorCode + '"' : "null";
    return QString("{\"schema_version\":1,\"request_id\":\"%1\",\"status\":\"%2\",\"error_code\":%3}\n")
        .arg(requestId, status, code)
        .toUtf8();
}

bool exists(const QByteArray& path) {
    struct stat info {};
    // lstat does not follow links, so even a dangling link counts as a taken name.
    return ::lstat(path.constData(), &info) == 0;
}

}  // namespace

QString ImportResultWriter::defaultFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + "/Molvane/Kavro/ImportResults";
}

ImportResultWriter::ImportResultWriter(QString folder) : folder_(std::move(folder)) {}

QString ImportResultWriter::resultPath(const QString& requestId) const {
    // Lower case makes both spellings of one UUID lead to the same file.
    return folder_ + '/' + requestId.toLower() + ".json";
}

void ImportResultWriter::writeImportResult(const std::optional<QString>& requestId,
                                           const std::optional<QString>& errorCode) const {
    if (!requestId || !isUuidV4(*requestId) || folder_.isEmpty()) return;
    if (!QDir().mkpath(folder_)) return;
    const QByteArray target = QFile::encodeName(resultPath(*requestId));
    // This only spares the work; a result that appears after this check is still kept by
    // renameNoReplace below.
    if (exists(target)) return;
    QString pending;
    try {
        pending =
            writePendingFile(QFile::decodeName(target), resultJson(requestId->toLower(), errorCode), true);
    } catch (const std::runtime_error&) {
        return;  // the requester sees no result and times out, as when the folder cannot be written
    }
    // If the name was taken meanwhile or the move failed, the pending file would otherwise be left
    // behind.
    if (renameNoReplace(pending, QFile::decodeName(target)) != RenameResult::Renamed)
        ::unlink(QFile::encodeName(pending).constData());
}

}  // namespace kavro
