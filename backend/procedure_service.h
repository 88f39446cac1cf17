#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "backend/answer.h"
#include "backend/backend_store.h"

namespace kavro::backend {

struct ProcedureSettings {
    int workspacePageSize = 50;
    // The timeline a new project starts with (JSON text of an empty document).
    QByteArray emptyTimeline = "{}";
};

// The remote procedures under /rest/v1/rpc/<name>. The two sign-in procedures answer anyone holding
// the public key; the project procedures need a signed-in member of the workspace. A saved timeline
// must be one the editor can open (isStorableTimeline).
class ProcedureService {
public:
    ProcedureService(BackendStore& store, ProcedureSettings settings, std::function<qint64()> nowMs);

    // params: the decoded body; encodedParams: its text, from which a large timeline is kept as sent.
    Answer call(const QString& name, const QJsonObject& params, const QByteArray& encodedParams,
                const std::optional<QString>& userId);

private:
    Answer otpEligibility(const QJsonObject& params);
    Answer passwordGuard(const QJsonObject& params, const std::optional<QString>& userId);
    Answer workspaces(const QJsonObject& params, const QString& userId);
    Answer projects(const QJsonObject& params, const QString& userId);
    Answer createProject(const QJsonObject& params, const QString& userId);
    Answer project(const QJsonObject& params, const QString& userId);
    Answer saveProject(const QJsonObject& params, const QByteArray& encodedParams, const QString& userId);

    BackendStore& store_;
    ProcedureSettings settings_;
    std::function<qint64()> nowMs_;
};

}  // namespace kavro::backend
