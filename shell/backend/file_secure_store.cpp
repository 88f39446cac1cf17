/*
 * Keeps string values under keys in a single JSON file, read afresh on each call, so no copy in
 * memory can go stale. Writing and removing share one read, modify and replace path. The work is
 * done before the call returns, and the futures come back already finished or failed.
 */
#include "shell/backend/file_secure_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "shell/backend/durable_file.h"
#include "shell/backend/future_utils.h"

namespace kavro {
namespace {

// A file that cannot be opened or parsed reads as an empty object, so a first run needs no special
// case.
QJsonObject readValues(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace

FileSecureStore::FileSecureStore(QString path) : path_(std::move(path)) {}

QFuture<std::optional<QString>> FileSecureStore::read(const QString& key) {
    const QJsonObject values = readValues(path_);
    // contains() separates a missing key from one stored with an empty string.
    return QtFuture::makeReadyFuture(values.contains(key) ? std::optional(values[key].toString())
                                                          : std::nullopt);
}

QFuture<void> FileSecureStore::write(const QString& key, const QString& value) { return change(key, value); }

QFuture<void> FileSecureStore::remove(const QString& key) { return change(key, std::nullopt); }

// No value means removal. The whole object is rewritten each time, so the other keys are carried
// over.
QFuture<void> FileSecureStore::change(const QString& key, const std::optional<QString>& value) {
    try {
        const QString folder = QFileInfo(path_).absolutePath();
        // The folder is narrowed to its owner on every change, even if it already existed, so
        // path_ should point into a folder that nobody else needs to enter.
        if (!QDir().mkpath(folder) ||
            !QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            throw std::runtime_error("cannot prepare the session folder");
        }
        QJsonObject values = readValues(path_);
        if (value) {
            values[key] = *value;
        } else {
            values.remove(key);
        }
        writeFileDurably(path_, QJsonDocument(values).toJson(QJsonDocument::Compact), true);
        return QtFuture::makeReadyFuture();
    } catch (...) {
        // Callers see a failure only through the future; the exceptions of the durable write do
        // not leave this call.
        return failedFuture<void>(std::current_exception());
    }
}

}  // namespace kavro
