/*
 * Clicks through an InstallerWindow whose session runs the stepped setup program, and checks
 * texts, widgets and painted pixels when idle, installing, done and failed. The main button acts
 * on the InstallSession, and the tests steer the child process by writing progress.txt, exit-code
 * and release into the session folder. The window's own timer polls the session, so tests wait for
 * a state without polling it themselves. Pixels come from a preview saved as PNG, at positions in
 * a 1080 by 700 design that are multiplied by the window's scale.
 */
#include "installer/installer_window.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include "installer/installer_button.h"
#include "installer/installer_palette.h"
#include "installer/setup/install_layout.h"
#include "installer/tests/test_support.h"

using namespace installer_test;
namespace palette = installer_palette;

namespace {

class InstallerWindowTest : public ::testing::Test {
protected:
    // The window rendered as its preview, looked at in design units.
    QImage preview(const char* name) {
        const QString path = data_.filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
        EXPECT_TRUE(window_.renderPreview(path));
        // RGB32 has no alpha channel, so each pixel comes back opaque and can be compared with the
        // palette colours directly.
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    QColor at(const QImage& image, double x, double y) const {
        // The cast rounds down to a whole pixel: at scale 0.5, the design position 810, 640 is
        // read at 405, 320.
        return image.pixelColor(int(x * window_.uiScale()), int(y * window_.uiScale()));
    }
    // How many pixels of the design box differ from the screen's background.
    int inkIn(const QImage& image, const QRectF& box) const {
        int ink = 0;
        const QRect pixels =
            QRectF(box.topLeft() * window_.uiScale(), box.size() * window_.uiScale()).toRect();
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=
        // in both loops.
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                ink += image.pixelColor(x, y) != palette::kBackground;
        }
        return ink;
    }
    // Writes into the folder of the current session, so after a retry it has to be called again
    // for the new one. A failed ASSERT_TRUE leaves this method, not the test that called it.
    void release() { ASSERT_TRUE(writeFileBytes(session_.sessionFolder() + QStringLiteral("/release"), "")); }
    bool waitForState(InstallerState state) {
        return waitUntil([&] { return session_.state() == state; });  // the window's own timer polls
    }

    // Members are built in the order of their declaration, and SetUp would run after all of them.
    // The comma expression therefore creates the application here, ahead of the members that need
    // it. The window comes last because it is built from session_ and art_, and it is destroyed
    // before them.
    bool applicationReady_ = (ensureApplication(), true);  // before the art and the window
    QTemporaryDir data_;
    QByteArray setup_ = steppedSetupProgram();
    InstallSession session_{data_.path(), setup_};
    InstallerArt art_ = InstallerArt::load();
    InstallerWindow window_{session_, art_};
};

TEST_F(InstallerWindowTest, ScaleFitsTheWorkArea) {
    // The expected values follow the smaller of (width - 40) / 1080 and (height - 80) / 700, kept
    // between 0.5 and 1. For 800 x 600 that is 760 / 1080, about 0.704, against 520 / 700, about
    // 0.743. At 1280 x 600 the height decides, and 400 x 300 would give about 0.314, so it is
    // raised to 0.5.
    EXPECT_DOUBLE_EQ(InstallerWindow::uiScaleFor(QSize(1920, 1080)), 1.0);
    EXPECT_DOUBLE_EQ(InstallerWindow::uiScaleFor(QSize(800, 600)), 760.0 / 1080);
    EXPECT_DOUBLE_EQ(InstallerWindow::uiScaleFor(QSize(1280, 600)), 520.0 / 700);
    EXPECT_DOUBLE_EQ(InstallerWindow::uiScaleFor(QSize(400, 300)), 0.5);
    EXPECT_EQ(window_.size(), QSizeF(1080 * window_.uiScale(), 700 * window_.uiScale()).toSize());
}

TEST_F(InstallerWindowTest, IdleShowsTheFolderFieldAndEnabledButtons) {
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Kavro · Installation"));
    EXPECT_EQ(window_.mainButton()->text(), QStringLiteral("Installer Kavro"));
    EXPECT_EQ(window_.folderField()->text(), session_.installFolder());
    EXPECT_TRUE(window_.folderField()->isReadOnly());
    const QImage image = preview("idle");
    EXPECT_EQ(at(image, 20, 300), palette::kBackground);
    // A sample point has to hit a plain part of its shape; on a letter or past a rounded corner it
    // would show another colour. Moving a widget in the design means moving its points here.
    EXPECT_EQ(at(image, 810, 640), palette::kAccent);        // "Installer Kavro"
    EXPECT_EQ(at(image, 648, 640), palette::kButton);        // "Fermer"
    EXPECT_EQ(at(image, 903, 570), palette::kButton);        // "Parcourir…"
    EXPECT_EQ(at(image, 48, 582), palette::kField);          // the rounded field
    // The exact pixels of text depend on the font and its smoothing, so a minimum count of
    // differing pixels stands for "something is drawn here".
    EXPECT_GT(inkIn(image, QRectF(143, 27, 202, 62)), 500);  // the wordmark
    EXPECT_GT(inkIn(image, QRectF(60, 574, 300, 18)), 50);   // the folder's text

    // The folder is changed on the session and not in the window, so the field has to follow the
    // session's changes.
    session_.setInstallFolder(QStringLiteral("/opt/Kavro"));
    EXPECT_EQ(window_.folderField()->text(), QStringLiteral("/opt/Kavro"));
}

TEST_F(InstallerWindowTest, InstallingShowsProgressAndDisablesTheButtons) {
    window_.mainButton()->click();
    ASSERT_EQ(session_.state(), InstallerState::Installing);
    EXPECT_EQ(window_.mainButton()->text(), QStringLiteral("Installation…"));
    EXPECT_FALSE(window_.mainButton()->isEnabled());
    EXPECT_FALSE(window_.closeButton()->isEnabled());
    EXPECT_TRUE(window_.browseButton()->isHidden());
    EXPECT_TRUE(window_.folderField()->isHidden());

    ASSERT_TRUE(writeFileBytes(session_.sessionFolder() + QStringLiteral("/progress.txt"), "50"));
    ASSERT_TRUE(waitUntil([&] { return session_.progress() == 50; }));
    const QImage image = preview("installing");
    EXPECT_EQ(at(image, 810, 640), palette::kButtonDisabled);
    EXPECT_EQ(at(image, 648, 640), palette::kButtonDisabled);
    EXPECT_EQ(at(image, 903, 570), palette::kBackground);  // no "Parcourir…"
    // At 50 % the fill ends near the middle of the track: x 100 lies in the filled half and x 900
    // in the empty one.
    EXPECT_EQ(at(image, 100, 585), palette::kAccent);      // the bar up to 50 %
    EXPECT_EQ(at(image, 900, 585), palette::kTrack);       // the rest of the track
    release();
    ASSERT_TRUE(waitForState(InstallerState::Done));
}

TEST_F(InstallerWindowTest, ClosingWhileInstallingKeepsTheWindow) {
    window_.show();
    window_.mainButton()->click();
    ASSERT_EQ(session_.state(), InstallerState::Installing);
    EXPECT_FALSE(window_.close());
    EXPECT_TRUE(window_.isVisible());
    // The box is found after close() has returned, so it has to be opened without blocking. A box
    // that waited for its answer inside close() would hold the test there.
    auto* notice = window_.findChild<QMessageBox*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Kavro"));
    EXPECT_EQ(
        notice->text(),
        QStringLiteral("L’installation est en cours. Patientez jusqu’à sa fin pour fermer cette fenêtre."));
    notice->accept();

    release();
    ASSERT_TRUE(waitForState(InstallerState::Done));
    EXPECT_TRUE(window_.close());
}

TEST_F(InstallerWindowTest, DoneOffersToOpenTheInstalledProgram) {
    window_.show();
    window_.mainButton()->click();
    release();
    ASSERT_TRUE(waitForState(InstallerState::Done));
    EXPECT_EQ(session_.progress(), 100);
    EXPECT_EQ(window_.mainButton()->text(), QStringLiteral("Ouvrir Kavro"));
    EXPECT_TRUE(window_.closeButton()->isEnabled());
    const QImage image = preview("done");
    EXPECT_EQ(at(image, 810, 640), palette::kAccent);
    // This point had the track's colour during the installation, so the background colour shows
    // that the track is gone.
    EXPECT_EQ(at(image, 900, 585), palette::kBackground);    // no progress track
    EXPECT_GT(inkIn(image, QRectF(44, 538, 600, 20)), 200);  // "Installation terminée. …"

    const QString program = install_layout::installedProgram(session_.installFolder());
    // The script creates its file by a relative name, so the file turns up in the version folder
    // only if the program was started there.
    ASSERT_TRUE(writeFileBytes(program, "#!/bin/sh\ntouch launched\n"));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window_.mainButton()->click();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(waitUntil([&] {
        return QFileInfo::exists(install_layout::versionFolder(session_.installFolder()) + "/launched");
    }));
}

TEST_F(InstallerWindowTest, FailedShowsTheErrorAndRetries) {
    window_.mainButton()->click();
    const QString firstSession = session_.sessionFolder();
    // The code has to be in place before release() lets the program end, or the program could exit
    // without it.
    ASSERT_TRUE(writeFileBytes(firstSession + QStringLiteral("/exit-code"), "6"));
    release();
    ASSERT_TRUE(waitForState(InstallerState::Failed));
    EXPECT_TRUE(session_.errorText().startsWith(QStringLiteral("Installation interrompue (code 6).")));
    EXPECT_EQ(window_.mainButton()->text(), QStringLiteral("Réessayer"));
    EXPECT_TRUE(window_.mainButton()->isEnabled());
    EXPECT_TRUE(window_.folderField()->isHidden());
    const QImage image = preview("failed");
    EXPECT_EQ(at(image, 810, 640), palette::kAccent);
    EXPECT_EQ(at(image, 48, 582), palette::kBackground);     // no folder field
    EXPECT_GT(inkIn(image, QRectF(44, 527, 990, 79)), 500);  // the error text

    // The retry gets a new folder, which holds no exit-code file, so the second run can end in
    // Done.
    window_.mainButton()->click();
    EXPECT_EQ(session_.state(), InstallerState::Installing);
    EXPECT_NE(session_.sessionFolder(), firstSession);
    release();
    ASSERT_TRUE(waitForState(InstallerState::Done));
}

}  // namespace
