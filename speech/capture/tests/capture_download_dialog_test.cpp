/*
 * Drives the download dialog through its visible labels and buttons, with a fake HTTP server in
 * place of the backend and a callback in place of starting the program. SetUp registers a valid
 * release description, and each test adds the installer answer it needs before it starts the
 * transfer. The dialog does nothing by itself: a test calls loadCaptureInstallerInfo, waits for
 * the result, then installs. Network work and dialog updates run on the test's own thread, so
 * waits must pump the event loop.
 */
#include "speech/capture/capture_download_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "document/format_error.h"
#include "speech/capture/tests/fake_download_server.h"

namespace kavro {
namespace {

using test::FakeDownloadServer;

// The condition is checked once more after the loop, so a timeout becomes a test failure. The
// assertion leaves just this helper; the test itself goes on.
void waitUntil(const std::function<bool()>& done, int ms = 10'000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done()) << "not reached in time";
}

// Finds a button by its exact label, read as UTF-8 because the labels have accents, and returns
// null when none matches.
QPushButton* button(QDialog& dialog, const char* text) {
    for (auto* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8(text)) return b;
    }
    return nullptr;
}

class CaptureDialog : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(QStringLiteral(KAVRO_STANDIN_PATH));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        installer = file.readAll();
        const QString digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
        server.answer(
            "/functions/v1/prenolite-download",
            {200,
             QStringLiteral(
                 R"({"version":"3.2.1","public_url":"%1/downloads/prenolite/P.run","sha256":"%2","size_bytes":%3})")
                 .arg(server.base().toString(), digest)
                 .arg(installer.size())
                 .toUtf8()});
    }

    std::unique_ptr<CaptureDownloadDialog> makeDialog(CaptureDownloadDialog::Launcher launcher) {
        auto dialog = std::make_unique<CaptureDownloadDialog>(
            new CaptureDownloader(server.base(), dir.filePath("downloads")), std::move(launcher));
        // isVisible() on a child is false until its window is shown, so the button checks depend
        // on this call.
        dialog->show();
        return dialog;
    }

    QString message(QDialog& dialog) { return dialog.findChildren<QLabel*>().first()->text(); }

    QTemporaryDir dir;
    FakeDownloadServer server;
    QByteArray installer;
};

TEST_F(CaptureDialog, LooksUpThenInstallsAndStartsTheVerifiedFile) {
    QString launched;
    auto dialog = makeDialog([&](const QString& path) { launched = path; });
    // Checked before the lookup is started: the searching text and the disabled button are the
    // dialog's initial state.
    EXPECT_EQ(message(*dialog), "Recherche de la dernière version officielle…");
    EXPECT_FALSE(button(*dialog, "Installer Prenolite")->isEnabled());
    dialog->loadCaptureInstallerInfo();
    waitUntil([&] { return dialog->installerInfo().has_value(); });
    EXPECT_EQ(
        message(*dialog),
        "Installer Prenolite 3.2.1 depuis le canal officiel. Le programme sera vérifié avant ouverture.");
    EXPECT_TRUE(button(*dialog, "Installer Prenolite")->isEnabled());
    EXPECT_FALSE(button(*dialog, "Réessayer")->isVisible());

    server.answer("/downloads/prenolite/P.run", {200, installer});
    button(*dialog, "Installer Prenolite")->click();
    waitUntil([&] { return !launched.isEmpty(); });
    EXPECT_TRUE(launched.endsWith(".run"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(CaptureDialog, AFailedLookupOffersARetry) {
    // Takes the place of the valid description registered by SetUp.
    server.answer("/functions/v1/prenolite-download", {503, ""});
    auto dialog = makeDialog([](const QString&) {});
    dialog->loadCaptureInstallerInfo();
    waitUntil([&] { return dialog->errorText().has_value(); });
    EXPECT_EQ(*dialog->errorText(), "Impossible de vérifier la dernière version. Réessayez.");
    EXPECT_TRUE(button(*dialog, "Réessayer")->isVisible());
    EXPECT_FALSE(button(*dialog, "Installer Prenolite")->isEnabled());
}

TEST_F(CaptureDialog, WhileDownloadingItCannotBeDismissedAndCancelLeavesItOpen) {
    auto dialog = makeDialog([](const QString&) { ADD_FAILURE() << "started a cancelled download"; });
    dialog->loadCaptureInstallerInfo();
    waitUntil([&] { return dialog->installerInfo().has_value(); });
    // The server sends 10 bytes and then holds the connection, which keeps the dialog in its
    // downloading state while the checks run.
    server.answer("/downloads/prenolite/P.run", {200, installer, 10});
    dialog->installCaptureApp();
    EXPECT_TRUE(dialog->downloading());
    EXPECT_FALSE(button(*dialog, "Fermer")->isEnabled());
    EXPECT_FALSE(button(*dialog, "Installer Prenolite")->isEnabled());
    EXPECT_TRUE(button(*dialog, "Annuler le téléchargement")->isVisible());
    // reject() is also what Escape triggers on a QDialog, so it must have no effect during a
    // transfer.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());

    button(*dialog, "Annuler le téléchargement")->click();
    waitUntil([&] { return !dialog->downloading(); });
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(button(*dialog, "Installer Prenolite")->isEnabled());
    // A cancel is the user's choice: the dialog goes back to its ready state without showing an
    // error.
    EXPECT_FALSE(dialog->errorText().has_value());
}

TEST_F(CaptureDialog, AProgramThatCannotStartShowsItsMessage) {
    // The download itself succeeds here; the exception comes from the launcher, and its text must
    // reach the dialog unchanged.
    auto dialog =
        makeDialog([](const QString&) { throw FormatError("Prenolite pour Windows est introuvable."); });
    dialog->loadCaptureInstallerInfo();
    waitUntil([&] { return dialog->installerInfo().has_value(); });
    server.answer("/downloads/prenolite/P.run", {200, installer});
    dialog->installCaptureApp();
    waitUntil([&] { return dialog->errorText().has_value(); });
    EXPECT_EQ(*dialog->errorText(), "Prenolite pour Windows est introuvable.");
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace kavro
