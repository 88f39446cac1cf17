/*
 * Checks how the installer reads its command line and works out its folders. A line is sorted into
 * no session, a valid silent session or an invalid one, and separate functions look for a silent
 * run or a preview path. The functions under test take plain values and return their answer, so
 * the tests need no fixture, process or file.
 */
#include "installer/installer_switches.h"

#include <gtest/gtest.h>

#include "installer/installer_locations.h"

namespace {

const QString kId = QStringLiteral("3f2b8c1e-9d4a-4b7e-8c2d-1a2b3c4d5e6f");

// Splits at spaces and drops empty pieces, so an argument that itself holds a space cannot be
// written this way.
QStringList split(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(InstallerSwitches, SessionSwitchTable) {
    const QString session = QStringLiteral("/PRENOLITESESSION=") + kId;
    // A session switch makes the rest of the line strict. Without one, /DIR passes as NoSession;
    // with one, /DIR makes the line Invalid whether it stands before or after. /VERYSILENT is
    // required next to a session, and the other switches accepted there are ones that
    // InstallSession also gives the setup program.
    const struct {
        QStringList arguments;
        SessionSwitches::Result result;
    } cases[] = {
        {{}, SessionSwitches::NoSession},
        {{QStringLiteral("/SILENT"), QStringLiteral("/DIR=/opt/x")}, SessionSwitches::NoSession},
        {{session, QStringLiteral("/VERYSILENT")}, SessionSwitches::SilentSession},
        {{QStringLiteral("/prenolitesession=") + kId, QStringLiteral("/verysilent")},
         SessionSwitches::SilentSession},
        {{QStringLiteral("/VERYSILENT"), session, QStringLiteral("/SUPPRESSMSGBOXES"),
          QStringLiteral("/norestart"), QStringLiteral("/SP-"), QStringLiteral("/NOCLOSEAPPLICATIONS"),
          QStringLiteral("/NORESTARTAPPLICATIONS")},
         SessionSwitches::SilentSession},
        {{session}, SessionSwitches::Invalid},                             // no /VERYSILENT
        {{session, QStringLiteral("/SILENT")}, SessionSwitches::Invalid},  // /SILENT is not enough
        {{QStringLiteral("/PRENOLITESESSION=") + kId.toUpper(), QStringLiteral("/VERYSILENT")},
         SessionSwitches::Invalid},
        {{session, session, QStringLiteral("/VERYSILENT")}, SessionSwitches::Invalid},  // second session
        {{session, QStringLiteral("/VERYSILENT"), QStringLiteral("/DIR=/opt/x")}, SessionSwitches::Invalid},
        {{QStringLiteral("/DIR=/opt/x"), session, QStringLiteral("/VERYSILENT")}, SessionSwitches::Invalid},
        {{QStringLiteral("/PRENOLITESESSION="), QStringLiteral("/VERYSILENT")}, SessionSwitches::Invalid},
        {{QStringLiteral("/PRENOLITESESSION=../../etc"), QStringLiteral("/VERYSILENT")},
         SessionSwitches::Invalid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInstallerSwitches(c.arguments).result, c.result)
            << c.arguments.join(' ').toStdString();
    }
    // Case is ignored in the switch name only; the id after the equals sign has to be lower case
    // already, as the table shows.
    EXPECT_EQ(
        parseInstallerSwitches({QStringLiteral("/prenolitesession=") + kId, QStringLiteral("/VERYSILENT")})
            .sessionId,
        kId);
}

TEST(InstallerSwitches, SessionIdsAreLowerCaseVersion4Uuids) {
    // A valid id has 36 characters: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12
    // with dashes between. The third group starts with 4 and the fourth with 8, 9, a or b, so b000
    // passes and cc2d does not. The id becomes a folder name under the session root, and this form
    // leaves no room for slashes or dots, as in ../../etc.
    const struct {
        const char* id;
        bool valid;
    } cases[] = {
        {"3f2b8c1e-9d4a-4b7e-8c2d-1a2b3c4d5e6f", true},   {"00000000-0000-4000-b000-000000000000", true},
        {"3F2B8C1E-9D4A-4B7E-8C2D-1A2B3C4D5E6F", false},   // upper case
        {"3f2b8c1e-9d4a-1b7e-8c2d-1a2b3c4d5e6f", false},   // version 1
        {"3f2b8c1e-9d4a-4b7e-cc2d-1a2b3c4d5e6f", false},   // variant c
        {"3f2b8c1e-9d4a-4b7e-8c2d-1a2b3c4d5e6", false},    // 35 characters
        {"3f2b8c1e-9d4a-4b7e-8c2d-1a2b3c4d5e6f0", false},  // 37 characters
        {"3f2b8c1e9d4a-4b7e-8c2d-1a2b3c4d5e6f-", false},   // dash misplaced
        {"{3f2b8c1e-9d4a-4b7e-8c2d-1a2b3c4d5e}", false},  {"3f2b8c1e-9d4a-4b7e-8c2d-1a2b3c4d5e/f", false},
        {"3f2b8c1g-9d4a-4b7e-8c2d-1a2b3c4d5e6f", false},  {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSessionId(QString::fromUtf8(c.id)), c.valid) << c.id;
}

TEST(InstallerSwitches, SilentRunsAreAskedAnywhereWithoutRegardToCase) {
    EXPECT_TRUE(asksForSilentRun(split("/SILENT")));
    // /verysilent does not contain /silent, since "very" follows the slash, so a search for
    // /silent alone would miss it.
    EXPECT_TRUE(asksForSilentRun(split("/dir=/opt/kavro /verysilent")));
    EXPECT_TRUE(asksForSilentRun(split("/DIR=/tmp/a/silent")));  // a substring of the tail counts
    EXPECT_FALSE(asksForSilentRun(split("/PREVIEW=/tmp/x.png")));
    EXPECT_FALSE(asksForSilentRun({}));
}

TEST(InstallerSwitches, PreviewIsCaseSensitiveAndTheLastOneWins) {
    EXPECT_EQ(previewPath(split("/PREVIEW=/tmp/a.png /PREVIEW=/tmp/b.png")), QStringLiteral("/tmp/b.png"));
    EXPECT_EQ(previewPath(split("/preview=/tmp/a.png")), std::nullopt);
    EXPECT_EQ(previewPath({}), std::nullopt);
    // An empty path is not the same as nullopt: here a preview was asked for without a file name,
    // while nullopt means that none was asked for.
    EXPECT_EQ(previewPath(split("/PREVIEW=")), QString());
}

TEST(InstallerLocations, FoldersUnderTheLocalDataFolder) {
    EXPECT_EQ(installer_locations::defaultInstallFolder(QStringLiteral("/home/ana/.local/share")),
              QStringLiteral("/home/ana/.local/share/Programs/Kavro"));
    EXPECT_EQ(installer_locations::sessionRoot(QStringLiteral("/d")), QStringLiteral("/d/Kavro/Installer"));
    EXPECT_EQ(installer_locations::installFolderUnder(QStringLiteral("/opt")), QStringLiteral("/opt/Kavro"));
    // The root folder already ends in a slash, so simply adding "/Kavro" would give //Kavro.
    EXPECT_EQ(installer_locations::installFolderUnder(QStringLiteral("/")), QStringLiteral("/Kavro"));
}

}  // namespace
