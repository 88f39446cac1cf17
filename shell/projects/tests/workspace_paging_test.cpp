/*
 * Checks how listWorkspaces follows cursors from page to page, using a local HTTP server that
 * plays back scripted answers. Each test builds a ScriptedPages, runs the listing through its
 * client, and looks at the joined items, the cursors that were sent, or the error. The server
 * answers on the same event loop that await keeps turning, so no second thread is involved.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>

#include "document/format_error.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/projects/project_procedures.h"

namespace kavro {
namespace {

using testing::await;

// A server that answers the workspace procedure with scripted pages and records each "p_after".
class ScriptedPages {
public:
    // The order matters: listening on port 0 lets the system pick a free port, the address is
    // built from that port, and the client is created last from the finished configuration.
    explicit ScriptedPages(std::vector<QJsonObject> pages) : pages_(std::move(pages)) {
        server_.route("/rest/v1/rpc/kavro_workspaces_v1", [this](const QHttpServerRequest& request) {
            sent.push_back(QJsonDocument::fromJson(request.body()).object()["p_after"]);
            // The cursor was recorded just before, so the first request has a size of 1 and gets
            // page 0. Once the script runs out the last page repeats: with two pages, a third
            // request gives min(3, 2) - 1 = 1. The script needs at least one page.
            return pages_.at(std::min(sent.size(), pages_.size()) - 1);
        });
        port_ = server_.listen(QHostAddress::LocalHost, 0);
        config_.baseAddress = QUrl(QString("http://127.0.0.1:%1").arg(port_));
        config_.publicKey = "k";
        client_ = std::make_unique<BackendClient>(config_, sessions_);
    }

    BackendClient& client() { return *client_; }
    std::vector<QJsonValue> sent;

private:
    std::vector<QJsonObject> pages_;
    QHttpServer server_;
    quint16 port_ = 0;
    BackendClientConfig config_;
    MemorySecureStore secure_;
    SessionStore sessions_{secure_};
    std::unique_ptr<BackendClient> client_;
};

// The cursor is a QJsonValue so that a test can also pass null or a number.
QJsonObject page(std::initializer_list<const char*> ids, bool hasMore, QJsonValue next) {
    QJsonArray items;
    for (const char* id : ids) {
        items.append(QJsonObject{{"workspace_id", id}, {"name", id}});
    }
    return QJsonObject{{"items", items}, {"has_more", hasMore}, {"next_cursor", next}};
}

TEST(WorkspacePaging, ThreePagesSendNullThenEachCursor) {
    testing::ensureTestApplication<QCoreApplication>();
    ScriptedPages server(
        {page({"a", "b"}, true, "c1"), page({"c"}, true, "c2"), page({"d"}, false, QJsonValue())});
    const auto workspaces = await(listWorkspaces(server.client()));
    ASSERT_EQ(workspaces.size(), 4);
    EXPECT_EQ(workspaces[3]["workspace_id"].toString(), "d");
    // The cursor of each page goes out with the request after it. The last page says there is no
    // more, so there are three requests and no fourth.
    EXPECT_EQ(server.sent, (std::vector<QJsonValue>{QJsonValue(), "c1", "c2"}));
}

TEST(WorkspacePaging, ACursorThatDoesNotMoveIsRefused) {
    testing::ensureTestApplication<QCoreApplication>();
    // The first script repeats c1 at once. The next two announce more pages with null or a number
    // in place of a usable cursor.
    const std::vector<std::vector<QJsonObject>> scripts = {
        {page({"a"}, true, "c1"), page({"b"}, true, "c1")},
        {page({"a"}, true, QJsonValue())},
        {page({"a"}, true, 7)},
        // Coming back to an earlier cursor would page forever too.
        {page({"a"}, true, "c1"), page({"b"}, true, "c2"), page({"c"}, true, "c1")},
    };
    for (const auto& script : scripts) {
        // A new server for each script starts again at the first page with no recorded requests.
        ScriptedPages server(script);
        try {
            await(listWorkspaces(server.client()));
            ADD_FAILURE() << "the listing went on";
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Pagination du workspace invalide.");
        }
    }
}

TEST(WorkspacePaging, AnswersOfTheWrongTypeFail) {
    testing::ensureTestApplication<QCoreApplication>();
    // Here items is an object where the listing needs an array, which must fail and not count as
    // an empty page.
    ScriptedPages server({QJsonObject{{"items", QJsonObject{}}, {"has_more", false}}});
    EXPECT_THROW(await(listWorkspaces(server.client())), std::runtime_error);
}

}  // namespace
}  // namespace kavro
