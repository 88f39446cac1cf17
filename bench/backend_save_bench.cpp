// Saves a document of about 2 MiB again and again through kavro-backend on loopback and reports the
// median round trip of the save procedure (request, revision check, storage, answer).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "backend/testing/backend_process.h"
#include "document/tests/document_builders.h"
#include "platform/testing/qt_await.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/testing/backend_client_for_tests.h"
#include "shell/projects/project_procedures.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    using namespace kavro;
    using testing::await;

    testing::BackendProcess backend;
    MemorySecureStore secure;
    SessionStore sessions(secure);
    auto client = configureBackendClient(testing::clientConfigFor(backend), sessions);
    await(client->initialize());
    await(client->auth().signInWithPassword(testing::kDemoEmail, testing::kDemoPassword));
    const QString project =
        await(createWorkspaceProject(*client, testing::kDemoWorkspace, "Banc d'essai"))["id"].toString();

    const TimelineDocument document = test::heavyParts(500).build();
    std::printf("document: %lld bytes of JSON, %d saves\n", static_cast<long long>(document.encodedSize()),
                saves);

    std::vector<double> roundTripsMs;
    std::int64_t revision = 1;
    for (int i = 0; i < saves; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QJsonObject answer =
            await(callSaveProjectRpc(*client, testing::kDemoWorkspace, project, revision, document));
        roundTripsMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        revision = answer["revision"].toInteger();
    }
    std::sort(roundTripsMs.begin(), roundTripsMs.end());
    const auto at = [&](double share) {
        return roundTripsMs[static_cast<std::size_t>(share * (roundTripsMs.size() - 1))];
    };
    std::printf(
        "save round trip: median %.2f ms, p10 %.2f ms, p90 %.2f ms, max %.2f ms (final revision %lld)\n",
        at(0.5), at(0.1), at(0.9), roundTripsMs.back(), static_cast<long long>(revision));
    return 0;
}
