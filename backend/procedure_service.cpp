/*
 * Answers the remote procedures by name, reading and writing through BackendStore. call() picks
 * the procedure and turns away signed-out callers where a user is needed; the workspace procedures
 * then check membership themselves before touching any project. Timelines travel as JSON text:
 * saveProject checks the text and stores it, and project() puts it into its answer without
 * decoding it. Refusals are returned as Answer values made by failure().
 */
#include "backend/procedure_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "backend/auth_service.h"
#include "backend/json_span.h"
#include "backend/stored_timeline.h"
#include "platform/protocol/rpc_wire.h"

namespace kavro::backend {
namespace {

using namespace kavro::wire;

constexpr int kMaxProjectNameLength = 120;

// Shared refusals, so that the same cause gives the same status and code in each procedure.
Answer invalidParameter(const QString& what) { return failure(400, kInvalidParameterCode, what); }
Answer notAllowed() { return failure(403, kNotAllowedCode, "not a member of this workspace"); }
Answer notFound() { return failure(404, kNotFoundCode, "no such project"); }

bool isIdentifier(const QString& id) {
    static const QRegularExpression pattern("^[a-zA-Z0-9_-]{1,80}$");
    return pattern.match(id).hasMatch();
}

// The cursor is the last id already sent, in a form that decodeCursor reverses.
QString encodeCursor(const QString& lastId) {
    return QString::fromLatin1(
        lastId.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Two kinds of nothing are kept apart: a missing or null cursor gives an empty id, which asks for
// the first page, while nullopt means the cursor is unreadable and the request is refused.
std::optional<QString> decodeCursor(const QJsonValue& cursor) {
    if (cursor.isNull() || cursor.isUndefined()) {
        return QString();
    }
    if (!cursor.isString()) {
        return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        cursor.toString().toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return QString::fromUtf8(*decoded);
}

// Leaves the timeline out, so lists and the answer to a creation stay small; project() adds it to
// this same summary.
QJsonObject projectSummary(const ProjectRecord& project) {
    return QJsonObject{{kId, project.id},
                       {kName, project.name},
                       {kRevision, project.revision},
                       {kCreatedBy, project.createdBy},
                       {kUpdatedAt, project.updatedAtMs}};
}

}  // namespace

// The store is held by reference and must outlive the service.
ProcedureService::ProcedureService(BackendStore& store, ProcedureSettings settings,
                                   std::function<qint64()> nowMs)
    : store_(store), settings_(std::move(settings)), nowMs_(std::move(nowMs)) {}

// The order matters for signed-out callers: the two sign-in procedures are matched first and run
// without a user. A known project procedure then gives 401, and an unknown name gives 404 whether
// or not the caller is signed in.
Answer ProcedureService::call(const QString& name, const QJsonObject& params, const QByteArray& encodedParams,
                              const std::optional<QString>& userId) {
    if (name == kOtpEligibilityProcedure) {
        return otpEligibility(params);
    }
    if (name == kPasswordGuardProcedure) {
        return passwordGuard(params, userId);
    }
    // Handled outside the table because it also needs the encoded body, which the table's common
    // signature does not carry.
    if (name == kSaveProjectProcedure) {
        return userId ? saveProject(params, encodedParams, *userId)
                      : failure(401, kNotSignedInCode, "sign in first");
    }
    using Procedure = Answer (ProcedureService::*)(const QJsonObject&, const QString&);
    // A procedure that takes only the parameters and a user id is added as a row here and gets the
    // sign-in check below with it.
    static const std::pair<const char*, Procedure> signedIn[] = {
        {kWorkspacesProcedure, &ProcedureService::workspaces},
        {kProjectsProcedure, &ProcedureService::projects},
        {kCreateProjectProcedure, &ProcedureService::createProject},
        {kProjectProcedure, &ProcedureService::project},
    };
    for (const auto& [procedureName, procedure] : signedIn) {
        if (name == procedureName) {
            if (!userId) {
                return failure(401, kNotSignedInCode, "sign in first");
            }
            return (this->*procedure)(params, *userId);
        }
    }
    return failure(404, kUnknownProcedureCode, "no such procedure");
}

Answer ProcedureService::otpEligibility(const QJsonObject& params) {
    const auto email = normalisedEmail(params[kParamEmail]);
    const auto user = email ? store_.userByEmail(*email) : std::nullopt;
    // A malformed address, an unknown one and one without any membership all give the same false.
    // The && also keeps user->id from being read when there is no user.
    return ok(QJsonObject{{kAllowed, user.has_value() && store_.hasAnyMembership(user->id)}});
}

Answer ProcedureService::passwordGuard(const QJsonObject& params, const std::optional<QString>& userId) {
    // Like the code request, the guard tells a caller nothing about other people's accounts: only a
    // signed-in member asking about their own address learns whether it has a password. Everyone
    // else gets the answer of an unknown address, and the editor its general advice.
    const auto email = normalisedEmail(params[kParamEmail]);
    const auto user = email ? store_.userByEmail(*email) : std::nullopt;
    // The test for a missing user has to come first, since the later ones read through it.
    if (!user || !userId || user->id != *userId || !store_.hasAnyMembership(user->id)) {
        return ok(QJsonObject{{kIsMember, false}});
    }
    return ok(QJsonObject{{kIsMember, true},
                          {kPasswordStatus, user->passwordHash.isEmpty() ? kPasswordNotSet : kPasswordExists},
                          {kAllowCreatePassword, true}});
}

Answer ProcedureService::workspaces(const QJsonObject& params, const QString& userId) {
    const auto after = decodeCursor(params[kParamAfter]);
    if (!after) {
        return invalidParameter("p_after is not a cursor");
    }
    // One extra row tells whether another page follows.
    auto page = store_.workspacesAfter(userId, *after, settings_.workspacePageSize + 1);
    const bool hasMore = static_cast<int>(page.size()) > settings_.workspacePageSize;
    if (hasMore) {
        // The extra row must go before the items and the cursor are made. With a page size of 50
        // and 51 rows read, the 51st is dropped and the cursor names the 50th, so the next page
        // begins with the dropped row.
        page.pop_back();
    }
    QJsonArray items;
    for (const auto& workspace : page) {
        items.append(QJsonObject{{kWorkspaceId, workspace.id}, {kName, workspace.name}});
    }
    return ok(QJsonObject{{kItems, items},
                          {kHasMore, hasMore},
                          {kNextCursor, hasMore ? QJsonValue(encodeCursor(page.back().id)) : QJsonValue()}});
}

Answer ProcedureService::projects(const QJsonObject& params, const QString& userId) {
    // A missing or non-string parameter becomes an empty string here and is left to the membership
    // check to refuse.
    const QString workspaceId = params[kParamWorkspace].toString();
    if (!store_.isMember(workspaceId, userId)) {
        return notAllowed();
    }
    QJsonArray list;
    for (const auto& project : store_.projects(workspaceId)) {
        list.append(projectSummary(project));
    }
    return ok(list);
}

Answer ProcedureService::createProject(const QJsonObject& params, const QString& userId) {
    const QString workspaceId = params[kParamWorkspace].toString();
    const QString id = params[kParamId].toString();
    const QString name = params[kParamName].toString().trimmed();
    // Membership comes before validation and the duplicate check, so someone outside the workspace
    // cannot find out which project ids are taken.
    if (!store_.isMember(workspaceId, userId)) {
        return notAllowed();
    }
    // The name was trimmed above, so one made only of spaces counts as empty, and the trimmed form
    // is what gets stored. Its length is counted in UTF-16 units, as QString does.
    if (!isIdentifier(id) || name.isEmpty() || name.size() > kMaxProjectNameLength) {
        return invalidParameter("p_id or p_name is not acceptable");
    }
    if (store_.project(workspaceId, id)) {
        return failure(409, "23505", "a project with this id exists");
    }
    // A new project belongs to the caller, starts at revision 1 and holds the configured empty
    // timeline. createdBy matters later: saveProject accepts only that user.
    const ProjectRecord project{id, name, userId, 1, settings_.emptyTimeline, nowMs_()};
    store_.createProject(workspaceId, project);
    return ok(projectSummary(project));
}

Answer ProcedureService::project(const QJsonObject& params, const QString& userId) {
    const QString workspaceId = params[kParamWorkspace].toString();
    if (!store_.isMember(workspaceId, userId)) {
        return notAllowed();
    }
    const auto project = store_.project(workspaceId, params[kParamProject].toString());
    if (!project) {
        return notFound();
    }
    // The stored timeline text goes out as it is: a 2 MiB document is not decoded and written again.
    QByteArray text = QJsonDocument(projectSummary(*project)).toJson(QJsonDocument::Compact);
    // The closing brace is cut off, the timeline member appended and the object closed again:
    // {"a":1} becomes {"a":1 and then ,"<name>":<timeline>}. The leading comma is right only
    // because the summary always has members.
    text.chop(1);
    text += ",\"" + QByteArray(kTimeline) + "\":" + project->timeline + "}";
    return Answer{200, QJsonValue(), text};
}

// The checks go from cheap to costly: membership, parameter types, existence, creator, and only
// then the full reading of the timeline. The revision is left to the store, whose refusal is the
// last possible outcome.
Answer ProcedureService::saveProject(const QJsonObject& params, const QByteArray& encodedParams,
                                     const QString& userId) {
    const QString workspaceId = params[kParamWorkspace].toString();
    const QString projectId = params[kParamProject].toString();
    const QJsonValue revision = params[kParamRevision];
    const QJsonValue timeline = params[kParamTimeline];
    if (!store_.isMember(workspaceId, userId)) {
        return notAllowed();
    }
    if (!revision.isDouble() || !timeline.isObject()) {
        return invalidParameter("p_revision must be an integer and p_timeline an object");
    }
    const auto current = store_.project(workspaceId, projectId);
    if (!current) {
        return notFound();
    }
    if (current->createdBy != userId) {
        return failure(403, kNotAllowedCode, "only the project's creator saves it");
    }
    // The sent bytes are used when the member can be found without doubt. If a top-level name is
    // escaped or p_timeline is repeated, the decoded object is written out instead, so what is
    // stored is the value whose type was checked above.
    const auto sent = topLevelValueText(encodedParams, kParamTimeline);
    const QByteArray text =
        sent ? sent->toByteArray() : QJsonDocument(timeline.toObject()).toJson(QJsonDocument::Compact);
    // This has to test the very bytes that are saved, because project() later pastes them into its
    // answer unescaped.
    if (!isStorableTimeline(text)) {
        return invalidParameter("p_timeline is not a project timeline");
    }
    // The store gets the revision the caller worked from and returns the new one, or nothing,
    // which is answered as a conflict. The caller needs the returned number for its next save.
    const auto next = store_.saveProject(workspaceId, projectId, revision.toInteger(), text, nowMs_());
    if (!next) {
        return failure(409, kVersionConflictCode, "the project has a newer revision");
    }
    return ok(QJsonObject{{kRevision, *next}});
}

}  // namespace kavro::backend
