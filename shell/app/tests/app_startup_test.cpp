/*
 * Starts the application against a fake host and checks what reaches that host: its calls, the
 * content view and the screen shown in it. Each test builds an AppStartup, runs startApp and then
 * waits for the host's content, because the start continues in the event loop after startApp
 * returns.
 */
#include "shell/app/app_startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_application_environment.h"
#include "shell/app/navigator.h"
#include "shell/app/root_app.h"
#include "shell/app/tests/fake_app_host.h"
#include "shell/startup/start_app.h"

KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

using testing::waitUntil;

using FakeHost = test::FakeAppHost;

// Gives an empty string when the content, the root or a label on top is missing, so a comparison
// fails instead of crashing.
QString shownText(QWidget* content) {
    auto* root = content ? content->findChild<RootApp*>() : nullptr;
    auto* label = root ? qobject_cast<QLabel*>(root->navigator().top()) : nullptr;
    return label ? label->text() : QString();
}

TEST(AppStartup, StartsInOrderAndHandsItsViewToTheHost) {
    QTemporaryDir data;
    // Set before the application exists, so that data paths resolved from this variable fall in
    // the temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    FakeHost host;
    auto* app = new AppStartup(host, {}, {});
    startApp(*app);
    EXPECT_EQ(host.content, nullptr);  // the import hand-off is still waiting for the host
    ASSERT_TRUE(waitUntil([&] { return host.content != nullptr; }));
    EXPECT_EQ(host.content, app);
    EXPECT_EQ(host.calls, QStringList{"import:takePending"});
    EXPECT_EQ(shownText(host.content), "Kavro — configuration de connexion absente.");
    EXPECT_FALSE(app->licences().licenceEntries(readLicenceAsset).isEmpty());

    // No editor is open: the host's close request is allowed at once.
    host.lifecycle.invokeMethod("requestClose");
    // The start left one call in the list, so the answer to the close request is the second.
    ASSERT_TRUE(waitUntil([&] { return host.calls.size() == 2; }));
    EXPECT_EQ(host.calls.last(), "lifecycle:allowClose");
}

TEST(AppStartup, ConfiguredBackendLeadsToSignIn) {
    // The session lives in a file of the test, never in a keyring; nobody is signed in.
    QTemporaryDir store;
    qputenv("KAVRO_SESSION_STORE_FILE", store.filePath("session.json").toUtf8());
    FakeHost host;
    // Filling in both settings is enough for a client to exist; the test waits for the view, not
    // for a server's answer.
    auto* app = new AppStartup(host, {}, {"http://127.0.0.1:9", "aaa.bbb.ccc"});
    startApp(*app);
    ASSERT_TRUE(waitUntil([&] { return host.content != nullptr; }));
    auto* root = host.content->findChild<RootApp*>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->navigator().top()->objectName(), "signInScreen");
    EXPECT_NE(app->backendClient(), nullptr);
    qunsetenv("KAVRO_SESSION_STORE_FILE");
}

TEST(AppStartup, CommandLineImportIsCheckedBeforeTheHostsQueue) {
    QTemporaryDir media;
    FakeHost host;
    // The folder is empty, so the path names no file and the import must end in the refusal
    // notice.
    auto* app = new AppStartup(host, {"--import-media", media.filePath("missing.mp4")}, {});
    startApp(*app);
    ASSERT_TRUE(waitUntil([&] { return host.content != nullptr; }));
    EXPECT_EQ(app->coordinator().notice(), "Import refusé : fichier vidéo absent ou vide.");
}

}  // namespace
}  // namespace kavro
