/*
 * Checks the downloader against a fake HTTP server that can misreport, cut short or stall an
 * answer, which a real backend would not do on request. One group of tests passes a ready-made
 * description straight to the transfer and looks at the file, its permissions and what remains
 * after a failure. The other covers the lookup alone. Both turn the callbacks into return values
 * by waiting on a local optional, and they shorten or lengthen the network timeouts to decide
 * which limit can end a request.
 */
#include "speech/capture/capture_downloader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "speech/capture/tests/capture_test_support.h"
#include "speech/capture/tests/fake_download_server.h"

namespace kavro {
namespace {

using test::FakeDownloadServer;

using test::hexDigest;
using test::standinInstaller;
using test::waitFor;

class CaptureDownload : public ::testing::Test {
protected:
    void SetUp() override { installer = standinInstaller(); }

    // The digest is given in upper case, so verification must not depend on letter case, and the
    // file name is expected to keep the digest as written. A negative size means "use the real
    // length".
    CaptureInstallerInfo infoFor(const QByteArray& bytes, qint64 size = -1) const {
        return {QStringLiteral("1.0.0"), hexDigest(bytes).toUpper(),
                server.base().resolved(QUrl(QStringLiteral("/downloads/prenolite/Prenolite-1.0.0.run"))),
                size < 0 ? bytes.size() : size};
    }

    CaptureOutcome<QString> download(const CaptureInstallerInfo& info, CaptureNetworkTimeouts timeouts = {},
                                     std::function<void(CaptureDownloader&)> during = {}) {
        CaptureDownloader downloader(server.base(), folder(), timeouts);
        std::optional<CaptureOutcome<QString>> outcome;
        downloader.downloadCaptureInstaller(
            info, [&](double f) { progress.push_back(f); },
            [&](CaptureOutcome<QString> o) { outcome = std::move(o); });
        // Runs after the transfer was started but before the wait, so `during` can act on a
        // download in progress.
        if (during) during(downloader);
        return waitFor(outcome);
    }

    // The third field of an answer, when given, is the number of bytes sent before the server goes
    // silent with the connection open.
    void serveInstaller(FakeDownloadServer::Answer answer) {
        server.answer("/downloads/prenolite/Prenolite-1.0.0.run", answer);
    }
    QString folder() const { return dir.filePath(QStringLiteral("kavro-prenolite")); }
    QStringList leftovers() const { return QDir(folder()).entryList(QDir::Files); }

    QTemporaryDir dir;
    FakeDownloadServer server;
    QByteArray installer;
    std::vector<double> progress;
};

TEST_F(CaptureDownload, VerifiesPlacesAndReusesTheInstaller) {
    serveInstaller({200, installer});
    const CaptureInstallerInfo info = infoFor(installer);
    const auto first = download(info);
    ASSERT_TRUE(first.value) << first.error.toStdString();
    EXPECT_EQ(QFileInfo(*first.value).fileName(), "Prenolite-1.0.0-" + info.sha256 + ".run");
    EXPECT_EQ(leftovers(), QStringList{QFileInfo(*first.value).fileName()});
    // Qt keeps owner, user, group and other rights in one hex digit each. The mask 0x7777 covers
    // all four and the expected value is 0x7700, so neither group nor others may have any right.
    EXPECT_EQ(QFileInfo(*first.value).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                                  QFile::ExeOwner | QFile::ReadUser |
                                                                  QFile::WriteUser | QFile::ExeUser);
    struct stat folderInfo {};
    ASSERT_EQ(stat(QFile::encodeName(folder()).constData(), &folderInfo), 0);
    // The folder must be closed to other users too: 0700 leaves group and others no access.
    EXPECT_EQ(folderInfo.st_mode & 0777, 0700u);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    const auto second = download(info);
    EXPECT_EQ(second.value, first.value);
    // The count is still 1 after two downloads, so the second was answered from the local file.
    EXPECT_EQ(server.requests("/downloads/prenolite/Prenolite-1.0.0.run"), 1);
}

// `answer` builds what the server sends, and `described` the bytes that the promised size and
// digest are taken from. A case fails through the difference between the two, through the HTTP
// status, or through the file's header.
struct BadTransfer {
    const char* name;
    std::function<FakeDownloadServer::Answer(const QByteArray&)> answer;
    std::function<QByteArray(const QByteArray&)> described;  // the bytes the description was made from
    const char* message;
};

class BadTransfers : public CaptureDownload, public ::testing::WithParamInterface<BadTransfer> {};

TEST_P(BadTransfers, FailWithTheirMessageAndLeaveNoFile) {
    serveInstaller(GetParam().answer(installer));
    const auto outcome = download(infoFor(GetParam().described(installer)));
    EXPECT_FALSE(outcome.value);
    EXPECT_EQ(outcome.error, QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
}

// For cases whose description is that of the genuine installer.
QByteArray same(const QByteArray& b) { return b; }

INSTANTIATE_TEST_SUITE_P(
    Capture, BadTransfers,
    ::testing::Values(BadTransfer{"not_found",
                                  [](const QByteArray&) {
                                      return FakeDownloadServer::Answer{404, "no"};
                                  },
                                  same, "Téléchargement Prenolite indisponible."},
                      BadTransfer{"redirect",
                                  [](const QByteArray&) {
                                      // A redirect counts as an unavailable download, with the
                                      // same message as a 404.
                                      return FakeDownloadServer::Answer{302, ""};
                                  },
                                  same, "Téléchargement Prenolite indisponible."},
                      BadTransfer{"short_body",
                                  [](const QByteArray& b) {
                                      return FakeDownloadServer::Answer{200, b.left(b.size() - 1)};
                                  },
                                  same, "Le contrôle du programme d’installation a échoué."},
                      BadTransfer{"long_body",
                                  [](const QByteArray& b) {
                                      // Five bytes too many are enough for the size message, while
                                      // one byte too few, in the case before, ends in the failed
                                      // check.
                                      return FakeDownloadServer::Answer{200, b + "extra"};
                                  },
                                  same, "Taille Prenolite non conforme."},
                      BadTransfer{"wrong_digest",
                                  [](const QByteArray& b) {
                                      QByteArray changed = b;
                                      // One bit changes and the length stays, so the digest alone
                                      // gives it away.
                                      changed[changed.size() - 1] = static_cast<char>(changed.back() ^ 1);
                                      return FakeDownloadServer::Answer{200, changed};
                                  },
                                  same, "Le contrôle du programme d’installation a échoué."},
                      BadTransfer{"windows_header",
                                  [](const QByteArray& b) {
                                      // The description below is made from the same altered bytes,
                                      // so size and digest agree and the header is what gets
                                      // refused.
                                      return FakeDownloadServer::Answer{200, "MZ" + b.mid(2)};
                                  },
                                  [](const QByteArray& b) { return QByteArray("MZ" + b.mid(2)); },
                                  "Le contrôle du programme d’installation a échoué."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureDownload, AnOversizeBodyIsStoppedWhileStreaming) {
    // The server would send far more and then hang: the client must stop as soon as it is over.
    QByteArray huge = installer + QByteArray(4 << 20, 'x');
    // The body is 4 MiB too long, and the server stops after sending 1 MiB of that excess. A
    // client that waited for the end of the body would hang here.
    serveInstaller({200, huge, installer.size() + (1 << 20)});
    // Ten minutes of permitted silence keep the idle timeout from being what ends the transfer.
    const auto outcome = download(infoFor(installer), {.idleMs = 600'000});
    EXPECT_EQ(outcome.error, "Taille Prenolite non conforme.");
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CaptureDownload, CancelBreaksTheTransferAndRemovesTheFile) {
    // Half of the file arrives and the rest never does, so the download cannot finish before the
    // cancel.
    serveInstaller({200, installer, installer.size() / 2});
    const auto outcome = download(infoFor(installer), {.idleMs = 600'000}, [](CaptureDownloader& downloader) {
        // Events are pumped for 300 ms so that the request goes out and bytes can arrive. Without
        // this the cancel would come before the transfer had really begun.
        QDeadlineTimer settle(300);
        while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        downloader.cancelCaptureDownload();
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.error, "Téléchargement annulé.");
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CaptureDownload, AStalledServerTimesOut) {
    serveInstaller({200, installer, 100});
    // After 100 bytes nothing more comes, so the 300 ms idle limit ends the transfer. It is
    // reported like any other unavailable download.
    const auto outcome = download(infoFor(installer), {.idleMs = 300});
    EXPECT_EQ(outcome.error, "Téléchargement Prenolite indisponible.");
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(CaptureDownload, ADifferentFileUnderTheTargetNameIsNotReplaced) {
    serveInstaller({200, installer});
    const CaptureInstallerInfo info = infoFor(installer);
    QDir().mkpath(folder());
    // The name comes from the downloader's own naming function, so this file sits exactly where
    // the verified installer would go.
    QFile squatter(QDir(folder()).filePath(captureInstallerFileName(info)));
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    squatter.write("not the installer");
    squatter.close();
    EXPECT_EQ(download(info).error, "Fichier Prenolite existant non conforme.");
    // The refusal must also leave the existing content as it was, since it may belong to someone
    // else.
    ASSERT_TRUE(squatter.open(QIODevice::ReadOnly));
    EXPECT_EQ(squatter.readAll(), "not the installer");
}

TEST_F(CaptureDownload, AFolderThatIsALinkIsRefused) {
    QDir().mkpath(dir.filePath("elsewhere"));
    // The link leads to a real, usable folder, so the refusal is about the link itself.
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), folder()));
    serveInstaller({200, installer});
    EXPECT_EQ(download(infoFor(installer)).error, "Téléchargement Prenolite indisponible.");
    // Zero requests show that the folder is checked before anything is asked of the server.
    EXPECT_EQ(server.requests("/downloads/prenolite/Prenolite-1.0.0.run"), 0);
}

// Covers the lookup alone. No installer is served, so the description has to be well formed but
// need not match any real file.
class CaptureLookup : public ::testing::Test {
protected:
    CaptureOutcome<CaptureInstallerInfo> lookup(CaptureNetworkTimeouts timeouts = {}) {
        CaptureDownloader downloader(server.base(), dir.path(), timeouts);
        std::optional<CaptureOutcome<CaptureInstallerInfo>> outcome;
        downloader.lookupCaptureInstaller([&](auto o) { outcome = std::move(o); });
        return waitFor(outcome);
    }
    void serveManifest(FakeDownloadServer::Answer answer) {
        server.answer("/functions/v1/prenolite-download", answer);
    }
    // The digest is 64 hex digits and the size is in range, which is enough for the checks on
    // form. The address is the part each test varies.
    QByteArray manifestFor(const QString& url) {
        return QStringLiteral(R"({"version":"2.0.1","public_url":"%1","sha256":"%2","size_bytes":10})")
            .arg(url, QString(64, 'b'))
            .toUtf8();
    }

    QTemporaryDir dir;
    FakeDownloadServer server;
};

TEST_F(CaptureLookup, ReadsACheckedDescription) {
    serveManifest({200, manifestFor(server.base().toString() + "/downloads/prenolite/P.run")});
    const auto outcome = lookup();
    ASSERT_TRUE(outcome.value) << outcome.error.toStdString();
    EXPECT_EQ(outcome.value->version, "2.0.1");
}

// Each new answer replaces the one before it on the same path, so the pairs below must stay in
// order.
TEST_F(CaptureLookup, FailuresCarryTheirMessages) {
    serveManifest({500, "oops"});
    EXPECT_EQ(lookup().error, "Recherche de Prenolite indisponible.");
    // 70,000 letters and two quotes make 70,002 bytes, too long for a description, hence a message
    // of its own.
    serveManifest({200, "\"" + QByteArray(70'000, 'a') + "\""});
    EXPECT_EQ(lookup().error, "Réponse Prenolite invalide.");
    serveManifest({200, "{\"version\":"});
    EXPECT_EQ(lookup().error, "Version Prenolite non vérifiable.");
    serveManifest({200, manifestFor("https://elsewhere.test/downloads/prenolite/P.run")});
    EXPECT_EQ(lookup().error, "Version Prenolite non vérifiable.");
    // Three bytes arrive and then silence. With the idle limit at ten minutes, the 300 ms limit on
    // the manifest body is what must end the lookup. The address "x" plays no part, because the
    // text never arrives whole.
    serveManifest({200, manifestFor("x"), 3});
    EXPECT_EQ(lookup({.idleMs = 600'000, .manifestBodyMs = 300}).error,
              "Recherche de Prenolite indisponible.");
}

}  // namespace
}  // namespace kavro
