/*
 * Feeds argument lists to parseSetupSwitches and checks the options it returns, where an empty
 * refusal means that the whole list was accepted.
 */
#include "installer/setup/setup_switches.h"

#include <gtest/gtest.h>

TEST(SetupSwitches, TakesTheInstallersCommandLine) {
    // The same nine switches, in the same order, that InstallSession puts first when it starts the
    // setup program. If one were refused here, a normal installation could not start.
    const SetupOptions options = parseSetupSwitches(
        {QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART"),
         QStringLiteral("/SP-"), QStringLiteral("/NOCLOSEAPPLICATIONS"),
         QStringLiteral("/NORESTARTAPPLICATIONS"),
         QStringLiteral("/DIR=/home/ana/.local/share/Programs/Kavro"),
         QStringLiteral("/KVSTATUS=/s/progress.txt"), QStringLiteral("/LOG=/s/installation.log")});
    EXPECT_EQ(options.refusal, QString());
    EXPECT_EQ(options.installFolder, QStringLiteral("/home/ana/.local/share/Programs/Kavro"));
    EXPECT_EQ(options.progressFile, QStringLiteral("/s/progress.txt"));
    EXPECT_EQ(options.logFile, QStringLiteral("/s/installation.log"));
}

TEST(SetupSwitches, LaterFolderSwitchesWinAndCaseDoesNotMatter) {
    const SetupOptions options =
        parseSetupSwitches({QStringLiteral("/DIR=/a"), QStringLiteral("/silent"),
                            QStringLiteral("/dir=/b/with space/"), QStringLiteral("/log=/l")});
    EXPECT_EQ(options.refusal, QString());
    // The second folder replaces the first, and its trailing slash is dropped.
    EXPECT_EQ(options.installFolder, QStringLiteral("/b/with space"));
    EXPECT_EQ(options.logFile, QStringLiteral("/l"));
}

TEST(SetupSwitches, RefusesAnythingElse) {
    // The first three lists hold a valid folder, so the extra argument alone causes the refusal.
    // The last three lack an absolute folder.
    const QStringList refused[] = {
        {QStringLiteral("/DIR=/a"), QStringLiteral("/TASKS=desktopicon")},
        {QStringLiteral("/DIR=/a"), QStringLiteral("/PREVIEW=/tmp/x.png")},
        {QStringLiteral("/DIR=/a"), QStringLiteral("extra")},
        {QStringLiteral("/VERYSILENT")},           // no folder
        {QStringLiteral("/DIR=")},                 // empty folder
        {QStringLiteral("/DIR=relative/folder")},  // relative folder
    };
    for (const QStringList& arguments : refused) {
        EXPECT_NE(parseSetupSwitches(arguments).refusal, QString()) << arguments.join(' ').toStdString();
    }
    // The log file is still known, so the refusal can be written down.
    const SetupOptions options = parseSetupSwitches({QStringLiteral("/BAD"), QStringLiteral("/LOG=/l")});
    // The list has no /DIR either, yet the text is about /BAD, so the unknown switch is what gets
    // reported. /LOG comes after /BAD, so parsing has to go on past the first refusal.
    EXPECT_EQ(options.refusal, QStringLiteral("Option refusée : /BAD"));
    EXPECT_EQ(options.logFile, QStringLiteral("/l"));
}
