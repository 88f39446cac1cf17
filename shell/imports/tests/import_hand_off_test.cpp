/*
 * Runs ImportHandOff against a played host at the other end of a channel link, with a real
 * coordinator and temporary folders. Each test sets the host's answer, starts the hand-off through
 * initialise, and then looks at the coordinator's queue and notice or at the returned failure.
 * Replies are waited for, as they may come through the event loop.
 */
#include "shell/imports/import_hand_off.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include "platform/channels/channel_link.h"
#include "platform/channels/channel_names.h"
#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"
#include "shell/imports/import_request_coordinator.h"
#include "shell/imports/tests/import_test_files.h"

KAVRO_QT_TEST_APPLICATION(QCoreApplication);

namespace kavro {
namespace {

using namespace testing;

// Without a request the map holds a null variant, which the hand-off takes as no request id.
QVariantMap waiting(const QString& path, const QVariant& request = {}) {
    return {{"path", path}, {"request", request}};
}

// Stands in for the host's side of the import channel.
class HandOff : public ::testing::Test {
protected:
    void SetUp() override {
        // hostAnswer is looked up at each call, so a test can change the reply after SetUp.
        host.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
            calls << call.method;
            hostAnswer(result);
        });
    }

    std::optional<QString> initialise(const QStringList& arguments) {
        bool finished = false;
        std::optional<QString> failure;
        // The callback writes to locals of this function, so the wait below must see it finish
        // before they go out of scope.
        handOff.initImportHandOff(arguments, [&](const std::optional<QString>& f) {
            failure = f;
            finished = true;
        });
        EXPECT_TRUE(waitUntil([&] { return finished; }));
        return failure;
    }

    QStringList pendingPaths() const {
        QStringList paths;
        for (const auto& entry : coordinator.pending()) paths << QFileInfo(entry->path).fileName();
        return paths;
    }

    // The order of these members matters: handOff refers to coordinator and link, so it is built
    // after them and destroyed before them. The results folder likewise outlives the coordinator,
    // which may still have result files to write as it goes.
    QTemporaryDir media;
    QTemporaryDir results;
    ChannelLink link;
    MethodChannel host{kImportChannel, link.hostSide()};
    ImportRequestCoordinator coordinator{ImportResultWriter(results.path())};
    ImportHandOff handOff{link.appSide(), coordinator};
    QStringList calls;
    // By default the host holds nothing, so a pull succeeds and queues nothing.
    std::function<void(const MethodResult&)> hostAnswer = [](const MethodResult& r) {
        r.success(QVariantList{});
    };
};

TEST_F(HandOff, CommandLineRequestComesBeforeTheHostsWaitingOnes) {
    const QString first = makeFile(media, "first.mp4");
    const QString second = makeFile(media, "second.mov");
    const QString third = makeFile(media, "third.mkv");
    hostAnswer = [&](const MethodResult& r) {
        r.success(QVariantList{waiting(second, kRequestB), waiting(third)});
    };
    EXPECT_EQ(initialise({"--import-media", first, "--import-request", kRequestA}), std::nullopt);
    // The host is asked once, and the command line's own request is not sent to it.
    EXPECT_EQ(calls, QStringList{"takePending"});
    EXPECT_EQ(pendingPaths(), (QStringList{"first.mp4", "second.mov", "third.mkv"}));
    EXPECT_EQ(coordinator.pending()[0]->requestIds, QStringList{kRequestA});
    EXPECT_EQ(coordinator.pending()[1]->requestIds, QStringList{kRequestB});
    EXPECT_TRUE(coordinator.pending()[2]->requestIds.isEmpty());
}

TEST_F(HandOff, CommandLineOfAnotherShapeIsRefusedWithTheOnePathNotice) {
    const QString clip = makeFile(media, "clip.mp4");
    const QString other = makeFile(media, "other.mp4");
    // In turn: an option without its id, two paths, no path, an id that is not a UUID, and the
    // import option not in first place.
    const std::vector<QStringList> refused = {
        {"--import-media", clip, "--import-request"},
        {"--import-media", clip, other},
        {"--import-media"},
        {"--import-media", clip, "--import-request", "not-a-uuid"},
        {"--verbose", "--import-media", clip},
    };
    for (const QStringList& arguments : refused) {
        // Without this, the notice left by the row before would satisfy the check even if the
        // present row set none.
        coordinator.clearNotice();
        initialise(arguments);
        EXPECT_EQ(coordinator.notice(), "Import refusé : un seul chemin vidéo absolu est attendu.")
            << arguments.join(' ').toStdString();
        EXPECT_FALSE(coordinator.hasPendingImports());
    }
    coordinator.clearNotice();
    initialise({"--some-flag"});  // no import asked: nothing to say
    EXPECT_FALSE(coordinator.notice());
}

TEST_F(HandOff, HostWithoutHandlerEndsThePullQuietlyOtherErrorsReachTheCaller) {
    hostAnswer = [](const MethodResult& r) { r.notImplemented(); };
    // The reply is neither success nor error, so the pull ends with no failure. The second
    // initialise simply pulls again with the new answer.
    EXPECT_EQ(initialise({}), std::nullopt);
    hostAnswer = [](const MethodResult& r) { r.error("broken", "Queue unavailable"); };
    // The failure text joins the error's code and message with ": ".
    EXPECT_EQ(initialise({}), "broken: Queue unavailable");
}

TEST_F(HandOff, PendingFromTheHostPullsAgainAndIsAnsweredEmpty) {
    // This first pull finds an empty list, so the clip queued later can come only from the
    // "pending" call.
    initialise({});
    const QString clip = makeFile(media, "late.webm");
    hostAnswer = [&](const MethodResult& r) { r.success(QVariantList{waiting(clip, kRequestC)}); };
    std::optional<MethodReply> reply;
    host.invokeMethod("pending", {}, [&](const MethodReply& r) { reply = r; });
    ASSERT_TRUE(waitUntil([&] { return coordinator.hasPendingImports(); }));
    // The queue and the reply are awaited separately, as the test relies on no order between them.
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->isSuccess());
    // The hand-off answers with success() and no value, which arrives as an invalid variant.
    EXPECT_FALSE(reply->value.isValid());
    EXPECT_EQ(coordinator.pending()[0]->requestIds, QStringList{kRequestC});
}

}  // namespace
}  // namespace kavro
