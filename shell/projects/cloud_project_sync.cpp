#include "shell/projects/cloud_project_sync.h"

#include <QJsonDocument>
#include <QPointer>
#include <QPromise>
#include <cmath>
#include <stdexcept>

#include "document/timeline_json_reader.h"
#include "platform/protocol/rpc_wire.h"
#include "shell/projects/local_copy_writer.h"
#include "shell/projects/local_project_copy.h"
#include "shell/projects/project_procedures.h"

namespace kavro {
namespace {

const QString kStatusSynchronised = "Projet synchronisé";
const QString kStatusNewerPending = "Nouvelle modification en attente";
const QString kStatusSaveConflict = "Conflit de versions : votre copie locale est conservée.";
const QString kStatusCloudDown = "Cloud indisponible — copie locale conservée si enregistrée.";
const QString kStatusLoadConflict = "Conflit : copie locale conservée. Rechargez pour comparer.";
const QString kStatusRestored = "Copie locale récupérée — enregistrer pour synchroniser.";
const QString kStatusLoadFailed = "Chargement impossible. Fermez et réessayez.";

std::int64_t integerOf(const QJsonValue& value) {
    const double number = value.toDouble(NAN);
    if (!value.isDouble() || std::floor(number) != number || std::abs(number) > 9.0e15) {
        throw std::runtime_error("not an integer");
    }
    return static_cast<std::int64_t>(number);
}

TimelineDocument documentOf(const QJsonValue& timeline) {
    if (!timeline.isObject()) {
        throw std::runtime_error("the timeline is not an object");
    }
    const QByteArray text = QJsonDocument(timeline.toObject()).toJson(QJsonDocument::Compact);
    return decodeTimelineJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

LocalCopyIds idsOf(const ProjectSession& session) {
    return {session.userId(), session.workspaceId(), session.projectId()};
}

void mergeLocalPaths(ProjectSession& session, const Json& paths) {
    if (!paths.is_object()) {
        throw std::runtime_error("the local paths are not an object");
    }
    for (const auto& [id, path] : paths.items()) {
        if (!path.is_string()) {
            throw std::runtime_error("a local path is not a string");
        }
        session.setMediaPath(QString::fromStdString(id), QString::fromStdString(path.get<std::string>()));
    }
}

// Steps 2 to 5 of a load: the cloud's project, then what the local copy says about it.
void applyLoadedProject(ProjectSession& session, const QJsonObject& result, const QString& supportFolder) {
    session.setRevision(integerOf(result[wire::kRevision]));
    if (!result[wire::kName].isString()) {
        throw std::runtime_error("the project has no name");
    }
    session.setName(result[wire::kName].toString());
    session.setReadOnly(result[wire::kCreatedBy].toString() != session.userId());
    session.loadDocument(documentOf(result[wire::kTimeline]));

    if (const auto local = readLocalProjectCopy(supportFolder, idsOf(session))) {
        mergeLocalPaths(session, local->value("paths", Json()));
        const Json pending = local->value("pending", Json());
        const Json localRevision = local->value("revision", Json());
        if (!pending.is_boolean() || !localRevision.is_number_integer()) {
            throw std::runtime_error("the local copy lacks its pending flag or revision");
        }
        if (pending.get<bool>() && !session.isReadOnly()) {
            session.loadDocument(parseProjectTimeline(local->value("timeline", Json())));
            session.setUnsynced(true);
            session.setLastSavedCounter(session.changeCounter());
            session.setConflict(localRevision.get<std::int64_t>() != session.revision());
        }
    }
    session.setStatusText(session.hasConflict()  ? kStatusLoadConflict
                          : session.isUnsynced() ? kStatusRestored
                                                 : kStatusSynchronised);
}

// One cloud save, step by step; it owns itself until finish().
class CloudSave : public std::enable_shared_from_this<CloudSave> {
public:
    CloudSave(ProjectSession& session, BackendClient& backend, QObject& replies,
              std::function<void()> finished)
        : session_(&session),
          backend_(backend),
          replies_(replies),
          finished_(std::move(finished)),
          document_(session.document()),
          counter_(session.changeCounter()) {}

    void start() {
        session_->setCloudSaveInFlight(true);
        // The content about to be sent is on disk first.
        session_->saveLocalCopy(true, [self = shared_from_this()](const std::optional<QString>& failure) {
            failure ? self->fail(false) : self->send();
        });
    }

private:
    void send() {
        if (!session_) {
            return end();
        }
        callSaveProjectRpc(backend_, session_->workspaceId(), session_->projectId(), session_->revision(),
                           document_)
            .then(&replies_, [self = shared_from_this()](QFuture<QJsonObject> answer) {
                try {
                    self->accepted(integerOf(answer.result()[wire::kRevision]));
                } catch (const std::exception& error) {
                    self->fail(QString::fromUtf8(error.what()).contains(wire::kVersionConflictCode));
                }
            });
    }

    void accepted(std::int64_t revision) {
        if (!session_) {
            return end();
        }
        session_->setRevision(revision);
        session_->setUnsynced(session_->changeCounter() != counter_);
        session_->saveLocalCopy(
            session_->isUnsynced(), [self = shared_from_this()](const std::optional<QString>& failure) {
                if (failure) {
                    return self->fail(false);
                }
                if (self->session_) {
                    self->session_->setStatusText(self->session_->isUnsynced() ? kStatusNewerPending
                                                                               : kStatusSynchronised);
                }
                self->end();
            });
    }

    // The last content survives on disk, marked pending, before the status changes.
    void fail(bool versionConflict) {
        if (!session_) {
            return end();
        }
        session_->saveLocalCopy(
            true, [self = shared_from_this(), versionConflict](const std::optional<QString>&) {
                if (self->session_) {
                    if (versionConflict) {
                        self->session_->setConflict(true);
                    }
                    self->session_->setStatusText(versionConflict ? kStatusSaveConflict : kStatusCloudDown);
                }
                self->end();
            });
    }

    void end() {
        if (ProjectSession* session = session_) {
            session->setCloudSaveInFlight(false);
            session->notifySessionListeners();
            if (session->isUnsynced() && !session->hasConflict() && session->changeCounter() != counter_ &&
                !session->isDisposed()) {
                session->restartSaveTimer();
            }
        }
        finished_();
    }

    QPointer<ProjectSession> session_;
    BackendClient& backend_;
    QObject& replies_;
    std::function<void()> finished_;
    TimelineDocument document_;
    std::int64_t counter_;
};

}  // namespace

BackendCloudProjectSaver::BackendCloudProjectSaver(BackendClient& backend) : backend_(backend) {}

void BackendCloudProjectSaver::saveProjectToCloud(ProjectSession& session, std::function<void()> finished) {
    if (!session.isUnsynced() || session.isReadOnly() || session.hasConflict() || session.revision() == 0) {
        finished();
        return;
    }
    std::make_shared<CloudSave>(session, backend_, replies_, std::move(finished))->start();
}

std::unique_ptr<ProjectSession> makeCloudProjectSession(BackendClient& backend, const QString& supportFolder,
                                                        const QString& workspaceId, const QString& projectId,
                                                        std::unique_ptr<OneShotTimer> saveTimer) {
    ProjectSessionSetup setup;
    setup.saveTimer = std::move(saveTimer);
    setup.workspaceId = workspaceId;
    setup.projectId = projectId;
    setup.signedInUserId = backend.currentUserId();
    setup.localCopies = std::make_shared<FileLocalCopyWriter>(supportFolder);
    setup.cloudSaver = std::make_shared<BackendCloudProjectSaver>(backend);
    return std::make_unique<ProjectSession>(std::move(setup));
}

QFuture<void> loadProjectFromCloud(ProjectSession& session, BackendClient& backend,
                                   const QString& supportFolder) {
    return callLoadProjectRpc(backend, session.workspaceId(), session.projectId())
        .then(&session, [&session, supportFolder](QFuture<QJsonObject> answer) {
            try {
                applyLoadedProject(session, answer.result(), supportFolder);
            } catch (...) {
                session.setReadOnly(true);
                session.setRevision(0);
                session.setStatusText(kStatusLoadFailed);
            }
            session.setBusy(false);
            session.notifySessionListeners();
        });
}

QFuture<void> keepCloudVersion(ProjectSession& session, BackendClient& backend) {
    return callLoadProjectRpc(backend, session.workspaceId(), session.projectId())
        .then(&session,
              [&session](const QJsonObject& result) {
                  // Through the session's queue, after any write still waiting.
                  auto written = std::make_shared<QPromise<void>>();
                  written->start();
                  LocalCopyRequest request{session.userId(),
                                           session.workspaceId(),
                                           session.projectId(),
                                           integerOf(result[wire::kRevision]),
                                           documentOf(result[wire::kTimeline]),
                                           session.mediaPaths(),
                                           false};
                  session.saveQueue()->queueLocalSave(
                      request, [written](const std::optional<QString>& failure) {
                          if (failure) {
                              written->setException(
                                  std::make_exception_ptr(std::runtime_error(failure->toStdString())));
                          }
                          written->finish();
                      });
                  return written->future();
              })
        .unwrap();
}

}  // namespace kavro
