/*
 * Writes and reads small files for the import tests and holds the request ids they share.
 */
#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace kavro::testing {

// A file of the given size in the folder; returns its path.
inline QString makeFile(const QTemporaryDir& folder, const QString& name, int bytes = 16) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(bytes, 'v'));
    return path;
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString kRequestA = "0f8fad5b-d9cb-469f-a165-70867728950e";
// In upper case, so a test can tell the id as given from its lower-case form.
inline const QString kRequestB = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";
inline const QString kRequestC = "16fd2706-8baf-433b-82eb-8c7fada847da";

}  // namespace kavro::testing
