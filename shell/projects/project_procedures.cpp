/*
 * Wraps the workspace and project procedures as futures of checked JSON. Each function builds its
 * parameters, calls the backend and checks the outer type of the answer in a continuation bound to
 * the backend object; fields inside are mostly left to the caller. Workspaces come in pages,
 * gathered by a chain of calls that share one paging state.
 */
#include "shell/projects/project_procedures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>
#include <set>
#include <stdexcept>

#include "document/format_error.h"
#include "document/timeline_json_writer.h"
#include "document/uuid.h"
#include "platform/protocol/rpc_wire.h"

namespace kavro {
namespace {

using namespace kavro::wire;

// Thrown inside a continuation, it becomes the failure of the returned future.
class AnswerTypeError : public std::runtime_error {
public:
    AnswerTypeError() : std::runtime_error("the backend's answer has the wrong JSON type") {}
};

QJsonObject requireObject(const QJsonValue& answer) {
    if (!answer.isObject()) {
        throw AnswerTypeError();
    }
    return answer.toObject();
}

// One element that is not an object fails the whole list; an empty array gives an empty list.
QList<QJsonObject> requireObjectList(const QJsonValue& answer) {
    if (!answer.isArray()) {
        throw AnswerTypeError();
    }
    QList<QJsonObject> objects;
    for (const QJsonValue& item : answer.toArray()) {
        objects.append(requireObject(item));
    }
    return objects;
}

// Shared by the calls of one listing through a shared_ptr, because each continuation runs after
// the function that started it has returned.
struct WorkspacePaging {
    QList<QJsonObject> gathered;
    std::set<QString> cursorsSent;
};

// Fetches the page at the cursor and calls itself for the next one; unwrap flattens the nested
// futures, so the caller sees a single result once the last page is in. A failure on a later page
// fails the whole listing, and the pages already gathered are not returned.
QFuture<QList<QJsonObject>> workspacePagesFrom(BackendClient& backend, const QJsonValue& cursor,
                                               std::shared_ptr<WorkspacePaging> paging) {
    if (cursor.isString()) {
        paging->cursorsSent.insert(cursor.toString());
    }
    return backend.callProcedure(kWorkspacesProcedure, {{kParamAfter, cursor}})
        .then(&backend,
              [&backend, paging](const QJsonValue& answer) {
                  const QJsonObject page = requireObject(answer);
                  paging->gathered += requireObjectList(page[kItems]);
                  // Only a JSON true asks for another page; a missing or differently typed flag
                  // ends the listing.
                  if (page[kHasMore] != QJsonValue(true)) {
                      return QtFuture::makeReadyFuture(paging->gathered);
                  }
                  // A cursor seen before would page forever: the one just sent, or any earlier one.
                  const QJsonValue next = page[kNextCursor];
                  // If page one gives "A", page two "B" and page three "A" again, the set holds A
                  // and B by then and the third answer fails.
                  if (!next.isString() || paging->cursorsSent.count(next.toString()) > 0) {
                      throw FormatError("Pagination du workspace invalide.");
                  }
                  return workspacePagesFrom(backend, next, paging);
              })
        .unwrap();
}

}  // namespace

QFuture<QList<QJsonObject>> listWorkspaces(BackendClient& backend) {
    // The null cursor asks for the first page and is not recorded as sent.
    return workspacePagesFrom(backend, QJsonValue(), std::make_shared<WorkspacePaging>());
}

QFuture<QList<QJsonObject>> listWorkspaceProjects(BackendClient& backend, const QString& workspaceId) {
    return backend.callProcedure(kProjectsProcedure, {{kParamWorkspace, workspaceId}})
        .then(&backend, [](const QJsonValue& answer) { return requireObjectList(answer); });
}

QFuture<QJsonObject> createWorkspaceProject(BackendClient& backend, const QString& workspaceId,
                                            const QString& name) {
    // The id is made here, once per call, so calling again after a failure asks for a project with
    // a different id.
    const QJsonObject params{
        {kParamWorkspace, workspaceId}, {kParamName, name}, {kParamId, QString::fromStdString(newUuidV4())}};
    return backend.callProcedure(kCreateProjectProcedure, params)
        .then(&backend, [](const QJsonValue& answer) { return requireObject(answer); });
}

QFuture<QJsonObject> callLoadProjectRpc(BackendClient& backend, const QString& workspaceId,
                                        const QString& projectId) {
    return backend
        .callProcedure(kProjectProcedure, {{kParamWorkspace, workspaceId}, {kParamProject, projectId}})
        .then(&backend, [](const QJsonValue& answer) { return requireObject(answer); });
}

QFuture<QJsonObject> callSaveProjectRpc(BackendClient& backend, const QString& workspaceId,
                                        const QString& projectId, std::int64_t revision,
                                        const TimelineDocument& document) {
    // Lets Qt do the JSON escaping: the text is written as a one-element array, then the brackets
    // are cut off. For example, ["a\"b"] leaves "a\"b" with its quotes.
    auto quoted = [](const QString& text) {
        return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    };
    // The document's own compact text goes in as it is: a 2 MiB timeline is not parsed again here.
    QByteArray params = "{\"" + QByteArray(kParamWorkspace) + "\":" + quoted(workspaceId) + ",\"" +
                        QByteArray(kParamProject) + "\":" + quoted(projectId) + ",\"" +
                        QByteArray(kParamRevision) +
                        "\":" + QByteArray::number(static_cast<qlonglong>(revision)) + ",\"" +
                        QByteArray(kParamTimeline) + "\":";
    // The encoded document is inserted unquoted as the value of the timeline field, so it must be
    // complete JSON by itself.
    params += QByteArray::fromStdString(encodeTimelineJson(document));
    params += "}";
    return backend.callProcedureEncoded(kSaveProjectProcedure, params)
        .then(&backend, [](const QJsonValue& answer) { return requireObject(answer); });
}

}  // namespace kavro
