#include "backend/procedure_service.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "platform/protocol/rpc_wire.h"

namespace kavro::backend {
namespace {

class ProcedureServiceTest : public ::testing::Test {
protected:
    ProcedureServiceTest() {
        owner = store.addUser("owner@example.com");
        member = store.addUser("member@example.com");
        store.addWorkspace("w", "W");
        store.addMember("w", owner);
        store.addMember("w", member);
        call("kavro_create_project_v1", R"({"p_workspace":"w","p_name":"P","p_id":"p1"})", owner);
    }

    Answer call(const char* procedure, const QByteArray& body, const QString& user) {
        return service.call(procedure, QJsonDocument::fromJson(body).object(), body, user);
    }

    QTemporaryDir folder;
    BackendStore store{folder.path()};
    ProcedureService service{store, {}, [] { return qint64{1000}; }};
    QString owner;
    QString member;
};

TEST_F(ProcedureServiceTest, SavesCheckTheRevisionAndKeepTheTimelineAsSent) {
    const QByteArray timeline = R"({"version":3,"x":1.0,"note":"é"})";
    const Answer saved =
        call("kavro_save_project_v1",
             R"({"p_workspace":"w","p_project":"p1","p_revision":1,"p_timeline":)" + timeline + "}", owner);
    ASSERT_EQ(saved.status, 200);
    EXPECT_EQ(saved.body.toObject()["revision"].toInteger(), 2);
    EXPECT_EQ(store.project("w", "p1")->timeline, timeline) << "1.0 stays 1.0";

    const Answer stale =
        call("kavro_save_project_v1",
             R"({"p_workspace":"w","p_project":"p1","p_revision":1,"p_timeline":{}})", owner);
    EXPECT_EQ(stale.status, 409);
    EXPECT_EQ(stale.body.toObject()["code"].toString(), wire::kVersionConflictCode);
    EXPECT_EQ(store.project("w", "p1")->revision, 2);

    const Answer loaded = call("kavro_project_v1", R"({"p_workspace":"w","p_project":"p1"})", owner);
    EXPECT_TRUE(loaded.encodedBody.endsWith(",\"timeline\":" + timeline + "}"));
    EXPECT_EQ(QJsonDocument::fromJson(loaded.encodedBody).object()["revision"].toInteger(), 2);
}

TEST_F(ProcedureServiceTest, OnlyMembersSeeAndOnlyTheCreatorSaves) {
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

}  // namespace
}  // namespace kavro::backend
