#include "shell/startup/start_app.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "shell/startup/backend_configuration.h"
#include "shell/startup/licence_registry.h"
#include "shell/startup/startup_steps.h"

namespace kavro {
namespace {

// Records each step; the waiting steps continue only when the test lets them.
class RecordingSteps : public StartupSteps {
public:
    void initialiseToolkitBinding() override { steps << "toolkit"; }
    void registerThirdPartyLicences() override { steps << "licences"; }
    void initialiseMediaPlayer() override {
        steps << "media player";
        if (mediaPlayerFails) throw std::runtime_error("no player");
    }
    void registerLifecycleChannel() override { steps << "lifecycle"; }
    void initImportHandOff(Continue next) override {
        steps << "import hand-off";
        importDone = std::move(next);
    }
    bool backendConfigured() override {
        steps << "configuration";
        return configured;
    }
    void initialiseBackendClient(Continue next) override {
        steps << "backend client";
        backendDone = std::move(next);
    }
    void runRootApp(bool isConfigured) override {
        steps << (isConfigured ? "root (configured)" : "root (not configured)");
    }

    QStringList steps;
    bool configured = true;
    bool mediaPlayerFails = false;
    Continue importDone;
    Continue backendDone;
};

TEST(StartApp, RunsTheStepsInOrderEachAfterThePreviousFinished) {
    RecordingSteps steps;
    startApp(steps);
    EXPECT_EQ(steps.steps,
              (QStringList{"toolkit", "licences", "media player", "lifecycle", "import hand-off"}));
    steps.importDone();
    EXPECT_EQ(steps.steps.mid(5), (QStringList{"configuration", "backend client"}));
    steps.backendDone();
    EXPECT_EQ(steps.steps.last(), "root (configured)");
    EXPECT_EQ(steps.steps.size(), 8);
}

TEST(StartApp, WithoutConfigurationSkipsTheBackendAndShowsTheNotice) {
    RecordingSteps steps;
    steps.configured = false;
    startApp(steps);
    steps.importDone();
    EXPECT_EQ(steps.steps.mid(5), (QStringList{"configuration", "root (not configured)"}));
    EXPECT_FALSE(steps.backendDone);
}

TEST(StartApp, MediaPlayerFailureStopsTheStartUp) {
    RecordingSteps steps;
    steps.mediaPlayerFails = true;
    EXPECT_THROW(startApp(steps), std::runtime_error);
    EXPECT_EQ(steps.steps.last(), "media player");
}

TEST(BackendConfiguration, NeedsAUsableAddressAndAHeaderSafeKey) {
    const QString key = "eyJhbGciOiJIUzI1NiJ9.eyJyb2xlIjoiYW5vbiJ9.c2lnbmF0dXJl";
    struct Case {
        BackendSettings settings;
        bool expected;
    };
    const std::vector<Case> cases = {
        {{"https://api.molvane.example", key}, true},
        {{"http://127.0.0.1:54321", key}, true},
        {{"http://localhost:54321", key}, true},
        {{"http://[::1]:54321", key}, true},
        {{"", key}, false},
        {{"https://api.molvane.example", ""}, false},
        {{"http://api.molvane.example", key}, false},  // clear text off loopback
        {{"ftp://api.molvane.example", key}, false},
        {{"https://user:pw@api.molvane.example", key}, false},
        {{"https://api.molvane.example?x=1", key}, false},
        {{"not an address", key}, false},
        {{"http://127.0.0.1:54321", "kavro-local-public-key"}, true},  // the local backend's build key
        {{"https://api.molvane.example", "a..b"}, false},
        {{"https://api.molvane.example", ".a.b"}, false},
        {{"https://api.molvane.example", "a.b.c d"}, false},
        {{"https://api.molvane.example", "a.b.c\n"}, false},
        {{"https://api.molvane.example", "a.b\r\nX-Injected: 1"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBackendConfigured(c.settings), c.expected)
            << c.settings.baseAddress.toStdString() << " / " << c.settings.publicKey.toStdString();
}

TEST(LicenceRegistry, ReadsTheTextsOnlyWhenAskedInOrder) {
    LicenceRegistry registry;
    registry.add("first", "assets/licenses/a.txt");
    registry.add("second", "assets/licenses/b.txt");
    QStringList loaded;
    const auto load = [&](const QString& path) {
        loaded << path;
        return "text of " + path;
    };
    EXPECT_TRUE(loaded.isEmpty());
    const QList<LicenceEntry> entries = registry.licenceEntries(load);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].packageName, "first");
    EXPECT_EQ(entries[0].text, "text of assets/licenses/a.txt");
    EXPECT_EQ(entries[1].packageName, "second");
    EXPECT_EQ(loaded, (QStringList{"assets/licenses/a.txt", "assets/licenses/b.txt"}));
}

// Every library and font the application ships has its Debian copyright text inside the program.
TEST(LicenceRegistry, EveryShippedEntryHasItsCopyrightText) {
    LicenceRegistry registry;
    registerThirdPartyLicences(registry);
    QStringList names;
    for (const LicenceEntry& entry : registry.licenceEntries(readLicenceAsset)) {
        names << entry.packageName;
        EXPECT_TRUE(entry.text.contains("Copyright", Qt::CaseInsensitive)) << entry.packageName.toStdString();
    }
    for (const char* shipped :
         {"Qt 6", "mpv (libmpv)", "FFmpeg", "QtKeychain", "PocketSphinx", "TeX Gyre Adventor"})
        EXPECT_TRUE(names.contains(shipped)) << shipped;
    EXPECT_TRUE(readLicenceAsset("assets/licenses/none.txt").isEmpty());
}

}  // namespace
}  // namespace kavro
