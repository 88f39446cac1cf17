#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "workspace/session/local_save_queue.h"

namespace kavro {

class BackendClient;

inline constexpr int kMaxImportedProjectName = 80;

// The project name of an imported video: its file name without the extension, cut to its first
// 80 UTF-16 code units.
QString importedProjectName(const QString& filePath);

// Turns one handed-over video into a new project of a workspace: checks the file, makes its media
// item, builds a document with one clip of it, creates the project, writes the local copy
// (pending), saves to the cloud and writes the local copy again with the new revision, each step
// after the one before has finished. A failed cloud save leaves the project with its first revision
// and the pending copy.
class ImportWorker : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QJsonObject& project)>;
    using Failed = std::function<void(std::exception_ptr failure)>;

    ImportWorker(BackendClient& backend, QString supportFolder, QString userId, QObject* parent = nullptr);

    // `done` gets the created project's map with "revision" the latest one.
    void registerImportedVideo(const QString& workspaceId, const QString& path, Done done, Failed failed);

private:
    void saveImportedProjectToCloud(const QString& workspaceId, QJsonObject created,
                                    const TimelineDocument& document, const MediaPaths& paths, Done done);

    BackendClient& backend_;
    QString userId_;
    std::shared_ptr<LocalSaveQueue> saveQueue_;
};

}  // namespace kavro
