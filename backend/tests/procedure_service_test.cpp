/*
 * Calls ProcedureService directly, without HTTP, on a BackendStore in a temporary folder. Each
 * test starts with a fresh workspace w that has two members, and with project p1, created by the
 * owner and at revision 1. A test sends a JSON body and reads the Answer: its status, and its body
 * or, for a loaded project, bytes that are already encoded. Some tests then look into the store to
 * see what was really kept.
 */
#include "backend/procedure_service.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "document/json_decode.h"
#include "platform/protocol/rpc_wire.h"

namespace kavro::backend {
namespace {

class ProcedureServiceTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the store and the service are ready. The project
    // is created through the service as owner, which makes owner the user who may save it.
    ProcedureServiceTest() {
        owner = store.addUser("owner@example.com");
        member = store.addUser("member@example.com");
        store.addWorkspace("w", "W");
        store.addMember("w", owner);
        store.addMember("w", member);
        call("kavro_create_project_v1", R"({"p_workspace":"w","p_name":"P","p_id":"p1"})", owner);
    }

    // Passes the body both parsed and as sent, because a parsed object no longer shows spacing or
    // repeated keys. The user is always present here; a caller without a session needs
    // service.call with std::nullopt.
    Answer call(const char* procedure, const QByteArray& body, const QString& user) {
        return service.call(procedure, QJsonDocument::fromJson(body).object(), body, user);
    }

    // The order of these members matters: the store needs the folder's path and the service needs
    // the store. On destruction the folder goes after both. The service's clock stands still at
    // 1000.
    QTemporaryDir folder;
    BackendStore store{folder.path()};
    ProcedureService service{store, {}, [] { return qint64{1000}; }};
    QString owner;
    QString member;
};

// A version 3 timeline with one track, spaced as no encoder here would write it.
const QByteArray kTimeline =
    R"({"version":3, "tracks":[{"id":"v1","label":"é","kind":"video","muted":false,"hidden":false,)"
    R"("locked":false}],"assets":[],"clips":[],"folders":[]})";

// Joins text instead of building a QJsonObject, so that the timeline's exact bytes reach the
// service, even when they are not valid JSON. Revision 1 fits only a project not saved since it
// was created.
QByteArray saveBody(const QByteArray& timeline) {
    return R"({"p_workspace":"w","p_project":"p1","p_revision":1,"p_timeline":)" + timeline + "}";
}

TEST_F(ProcedureServiceTest, SavesCheckTheRevisionAndKeepTheTimelineAsSent) {
    const QByteArray timeline = kTimeline;
    const Answer saved =
        call("kavro_save_project_v1",
             R"({"p_workspace":"w","p_project":"p1","p_revision":1,"p_timeline":)" + timeline + "}", owner);
    ASSERT_EQ(saved.status, 200);
    EXPECT_EQ(saved.body.toObject()["revision"].toInteger(), 2);
    EXPECT_EQ(store.project("w", "p1")->timeline, timeline) << "kept with its spaces";

    // The first save moved the project to revision 2, so another one based on revision 1 conflicts
    // and changes nothing.
    const Answer stale = call("kavro_save_project_v1", saveBody(kTimeline), owner);
    EXPECT_EQ(stale.status, 409);
    EXPECT_EQ(stale.body.toObject()["code"].toString(), wire::kVersionConflictCode);
    EXPECT_EQ(store.project("w", "p1")->revision, 2);

    const Answer loaded = call("kavro_project_v1", R"({"p_workspace":"w","p_project":"p1"})", owner);
    // The timeline comes last in the answer and is the stored text byte for byte, not a new
    // encoding of it.
    EXPECT_TRUE(loaded.encodedBody.endsWith(",\"timeline\":" + timeline + "}"));
    EXPECT_EQ(QJsonDocument::fromJson(loaded.encodedBody).object()["revision"].toInteger(), 2);
}

TEST_F(ProcedureServiceTest, OnlyMembersSeeAndOnlyTheCreatorSaves) {
    // From the owner an empty timeline gets 400; the member gets 403, so the right to save is
    // judged before the content.
    const QByteArray save = R"({"p_workspace":"w","p_project":"p1","p_revision":1,"p_timeline":{}})";
    EXPECT_EQ(call("kavro_save_project_v1", save, member).status, 403);
    EXPECT_EQ(call("kavro_project_v1", R"({"p_workspace":"w","p_project":"p1"})", member).status, 200);
    EXPECT_EQ(call("kavro_project_v1", R"({"p_workspace":"other","p_project":"p1"})", owner).status, 403);
    EXPECT_EQ(service.call("kavro_projects_v1", QJsonObject{{"p_workspace", "w"}}, "{}", std::nullopt).status,
              401);
    EXPECT_EQ(
        call("kavro_create_project_v1", R"({"p_workspace":"w","p_name":"X","p_id":"../x"})", owner).status,
        400);
    EXPECT_EQ(call("no_such_procedure", "{}", owner).status, 404);
}

// What is stored comes back inside every answer of the project: only a timeline the editor can open,
// as strict JSON, is kept.
TEST_F(ProcedureServiceTest, OnlyAStrictTimelineWithinTheSizeCapIsStored) {
    QByteArray withControl = kTimeline;
    withControl.replace("\"é\"", "\"a\x01b\"");
    QByteArray tooLarge = kTimeline;
    tooLarge.replace("\"é\"", "\"" + QByteArray(2 * 1024 * 1024, 'l') + "\"");
    // Most cases change kTimeline in one place, so that each refusal has one cause. The
    // replacements look for its exact text: after a change to kTimeline one may find nothing, and
    // the valid timeline would then be sent and accepted.
    const struct {
        const char* what;
        QByteArray timeline;
    } refused[] = {
        {"a raw control character in a string", withControl},
        {"an object of 5 MiB that is no timeline",
         R"({"version":3,"junk":")" + QByteArray(5 << 20, 'x') + "\"}"},
        {"a timeline past the document size cap", tooLarge},
        {"an empty object", "{}"},
        {"a timeline that breaks a rule (a track without a label)",
         QByteArray(kTimeline).replace("\"é\"", "\"\"")},
        {"version 4", QByteArray(kTimeline).replace("\"version\":3", "\"version\":4")},
        {"a version 3 timeline without folders", QByteArray(kTimeline).replace(R"(,"folders":[])", "")},
        {"a duplicated key", QByteArray(kTimeline).replace(R"("clips":[])", R"("clips":[],"clips":[])")},
    };
    for (const auto& c : refused) {
        const Answer answer = call("kavro_save_project_v1", saveBody(c.timeline), owner);
        EXPECT_EQ(answer.status, 400) << c.what;
        EXPECT_EQ(answer.body.toObject()["code"].toString(), wire::kInvalidParameterCode) << c.what;
    }
    // Still 1, so none of them was stored. It also means that p_revision fitted each time and no
    // refusal came from a conflict.
    EXPECT_EQ(store.project("w", "p1")->revision, 1);
    const Answer loaded = call("kavro_project_v1", R"({"p_workspace":"w","p_project":"p1"})", owner);
    const QByteArray answer = loaded.encodedBody;
    EXPECT_NO_THROW(
        decodeJson(std::string_view(answer.constData(), static_cast<std::size_t>(answer.size()))));
}

// The guard answers a caller who is not signed in as the code request does: the same for every
// address, whether it has an account, a membership or a password.
TEST_F(ProcedureServiceTest, ThePasswordGuardTellsAStrangerNothing) {
    const QString outsider = store.addUser("outsider@example.com");
    const QByteArray unknown = R"({"p_email":"nobody@example.com"})";
    // The answer for an address without an account is the yardstick. The outsider, signed in but
    // in no workspace, must get it too, even when asking about their own address.
    const Answer expected = call("member_password_creation_guard_v1", unknown, QString());
    for (const char* email : {"owner@example.com", "member@example.com", "outsider@example.com"}) {
        const QByteArray body = QByteArray(R"({"p_email":")") + email + "\"}";
        const Answer anonymous = service.call("member_password_creation_guard_v1",
                                              QJsonDocument::fromJson(body).object(), body, std::nullopt);
        EXPECT_EQ(anonymous.body, expected.body) << email;
        EXPECT_EQ(call("member_password_creation_guard_v1", body, outsider).body, expected.body) << email;
    }
    // A member asking about their own address still learns how to go on.
    const Answer own =
        call("member_password_creation_guard_v1", R"({"p_email":"member@example.com"})", member);
    EXPECT_EQ(own.body.toObject()["is_member"], true);
    EXPECT_EQ(own.body.toObject()["password_status"], "password_not_set");
}

}  // namespace
}  // namespace kavro::backend
