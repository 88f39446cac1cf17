#include "speech/capture/capture_app_locator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "platform/testing/qt_await.h"
#include "speech/capture/capture_app_launcher.h"
#include "speech/capture/xdg_desktop_records.h"

namespace kavro {
namespace {

struct ParseCase {
    const char* entry;
    std::optional<QString> expected;
};

class HandlerEntries : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HandlerEntries, YieldOnlyQuotedAbsoluteCapturePrograms) {
    EXPECT_EQ(captureAppPathFromRegistry(QString::fromUtf8(GetParam().entry)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Capture, HandlerEntries,
    ::testing::Values(
        ParseCase{"[Desktop Entry]\nType=Application\nName=Prenolite\nExec=\"/opt/Apps/Prenolite/Prenolite\" "
                  "\"%u\"\n",
                  QStringLiteral("/opt/Apps/Prenolite/Prenolite")},
        ParseCase{
            "[Desktop Entry]\nExec=\"/home/ana/.local/share/Programs/Prenolite/./robust/../Prenolite\" %u\n",
            QStringLiteral("/home/ana/.local/share/Programs/Prenolite/Prenolite")},
        ParseCase{"[Desktop Entry]\nExec=\"/opt/p//PRENOLITE\"\n", QStringLiteral("/opt/p/PRENOLITE")},
        ParseCase{"[Desktop Entry]\nExec=/opt/Apps/Prenolite/Prenolite %u\n", std::nullopt},  // not quoted
        ParseCase{"[Desktop Entry]\nExec=\"/opt/Apps/Other/Other\" %u\n", std::nullopt},
        ParseCase{"[Desktop Entry]\nExec=\"Prenolite\" %u\n", std::nullopt},  // relative
        ParseCase{"[Desktop Entry]\nExec=\"\"\n", std::nullopt},
        ParseCase{"[Desktop Action New]\nExec=\"/opt/Prenolite/Prenolite\"\n", std::nullopt},  // other group
        ParseCase{"", std::nullopt}));

TEST(InstallLocation, IsTheTrimmedAbsolutePathLine) {
    EXPECT_EQ(installLocationFromEntry("[Desktop Entry]\nPath=/opt/Prenolite   \n"),
              QStringLiteral("/opt/Prenolite"));
    EXPECT_EQ(installLocationFromEntry("[Desktop Entry]\nPath=   \n"), std::nullopt);
    EXPECT_EQ(installLocationFromEntry("[Desktop Entry]\nPath=Programs/Prenolite\n"), std::nullopt);
    EXPECT_EQ(installLocationFromEntry("[Desktop Entry]\nName=Prenolite\n"), std::nullopt);
}

TEST(Candidates, FollowTheirOrderAndSkipAnUnsetFolder) {
    const CaptureSearchPlaces both{QStringLiteral("/d"), QStringLiteral("/opt")};
    EXPECT_EQ(captureAppCandidates(both),
              (QStringList{"/d/Programs/Prenolite/Prenolite", "/d/Programs/Prenolite/robust/Prenolite",
                           "/d/Prenolite/Prenolite", "/opt/Prenolite/Prenolite"}));
    EXPECT_EQ(captureAppCandidates({std::nullopt, QStringLiteral("/opt")}),
              QStringList{"/opt/Prenolite/Prenolite"});
}

class FakeRecords : public DesktopRecords {
public:
    std::optional<QString> handler, user, system;
    int asked = 0;
    std::optional<QString> protocolHandlerEntry() override { return ++asked, handler; }
    std::optional<QString> uninstallEntry(Scope scope) override {
        ++asked;
        return scope == Scope::user ? user : system;
    }
};

class FindCaptureApp : public ::testing::Test {
protected:
    QString makeProgram(const QString& relative) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString entryWithExec(const QString& path) { return "[Desktop Entry]\nExec=\"" + path + "\" %u\n"; }
    CaptureSearchPlaces places() { return {root.filePath("data"), root.filePath("opt")}; }

    QTemporaryDir root;
    FakeRecords records;
};

TEST_F(FindCaptureApp, TheHandlerWinsWithoutLookingFurther) {
    const QString handler = makeProgram("apps/Prenolite/Prenolite");
    makeProgram("data/Programs/Prenolite/Prenolite");
    records.handler = entryWithExec(handler);
    EXPECT_EQ(findCaptureApp(records, places()), handler);
    EXPECT_EQ(records.asked, 1);
}

TEST_F(FindCaptureApp, FoldersAreTriedInOrderWhenTheHandlerPointsNowhere) {
    records.handler = entryWithExec(root.filePath("gone/Prenolite"));
    const QString robust = makeProgram("data/Programs/Prenolite/robust/Prenolite");
    makeProgram("opt/Prenolite/Prenolite");
    EXPECT_EQ(findCaptureApp(records, places()), robust);
}

TEST_F(FindCaptureApp, TheSystemEntryCountsOnlyWhenTheUsersHasNoProgram) {
    const QString system = makeProgram("sys/Prenolite");
    records.user = "[Desktop Entry]\nPath=" + root.filePath("empty") + "\n";
    records.system = "[Desktop Entry]\nPath=" + root.filePath("sys") + "  \n";
    EXPECT_EQ(findCaptureApp(records, places()), system);
    const QString user = makeProgram("usr/Prenolite");
    records.user = "[Desktop Entry]\nPath=" + root.filePath("usr") + "\n";
    EXPECT_EQ(findCaptureApp(records, places()), user);
}

TEST_F(FindCaptureApp, NothingFoundIsNone) { EXPECT_EQ(findCaptureApp(records, places()), std::nullopt); }

TEST(XdgDesktopRecords, ReadsTheHandlerNamedByTheQueryTool) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("user/applications");
    QDir(root.path()).mkpath("sys/applications");
    const auto write = [&](const QString& relative, const QByteArray& text) {
        QFile file(root.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    write("tool", "#!/bin/sh\n[ \"$3\" = x-scheme-handler/prenolite ] && echo prenolite.desktop\n");
    write("sys/applications/prenolite.desktop", "[Desktop Entry]\nExec=\"/opt/Prenolite/Prenolite\"\n");
    write("sys/applications/" + kDefaultCaptureUninstallId + ".desktop",
          "[Desktop Entry]\nPath=/opt/Prenolite\n");
    write("evil", "#!/bin/sh\necho ../../../etc/passwd\n");

    XdgDesktopRecords::Places places{root.filePath("user"), {root.filePath("sys")}, root.filePath("tool")};
    XdgDesktopRecords records(places);
    EXPECT_EQ(records.protocolHandlerEntry(),
              QStringLiteral("[Desktop Entry]\nExec=\"/opt/Prenolite/Prenolite\"\n"));
    EXPECT_EQ(records.uninstallEntry(DesktopRecords::Scope::user), std::nullopt);
    EXPECT_EQ(records.uninstallEntry(DesktopRecords::Scope::system),
              QStringLiteral("[Desktop Entry]\nPath=/opt/Prenolite\n"));

    places.queryTool = root.filePath("evil");
    EXPECT_EQ(XdgDesktopRecords(places).protocolHandlerEntry(), std::nullopt);
    places.queryTool = root.filePath("no-such-tool");
    EXPECT_EQ(XdgDesktopRecords(places).protocolHandlerEntry(), std::nullopt);
}

TEST(LaunchCaptureApp, StartsOnlyARegularExecutableFile) {
    QTemporaryDir root;
    const QString marker = root.filePath("started");
    QFile script(root.filePath("Prenolite"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    script.close();
    QFile plain(root.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    for (const QString& refused : {QStringLiteral("Prenolite"), root.filePath("missing"), root.path(),
                                   plain.fileName(), script.fileName()}) {
        EXPECT_THROW(launchCaptureApp(refused), FormatError) << refused.toStdString();
    }
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_NO_THROW(launchCaptureApp(script.fileName()));
    EXPECT_TRUE(testing::waitUntil([&] { return QFile::exists(marker); }));
}

}  // namespace
}  // namespace kavro

namespace kavro {
namespace {

// The stand-in installer the backend serves installs a program that the search then finds through
// its handler entry, and that program starts.
TEST(StandinInstaller, InstallsWhatTheSearchFinds) {
    QTemporaryDir data;
    QProcess installer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    installer.setProcessEnvironment(environment);
    installer.start(QStringLiteral(KAVRO_STANDIN_PATH), {});
    ASSERT_TRUE(installer.waitForFinished(10'000));
    ASSERT_EQ(installer.exitCode(), 0);

    XdgDesktopRecords records({data.path(), {}, QStringLiteral("/nonexistent/xdg-mime")});
    const auto found = findCaptureApp(records, {data.filePath("none"), std::nullopt});
    ASSERT_EQ(found, data.filePath(QStringLiteral("Programs/Prenolite/Prenolite")));
    QProcess program;
    program.start(*found, {});
    ASSERT_TRUE(program.waitForFinished(10'000));
    EXPECT_EQ(program.readAllStandardOutput().trimmed(), "Prenolite");
}

}  // namespace
}  // namespace kavro
