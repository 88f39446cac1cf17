// The capture download road against the real local backend: what it publishes, what the editor
// accepts of it, and how each broken release fails.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include "backend/testing/backend_process.h"
#include "speech/capture/capture_downloader.h"
#include "speech/capture/tests/capture_test_support.h"

namespace kavro {
namespace {

using testing::BackendProcess;

using test::hexDigest;
using test::standinInstaller;
using test::waitFor;

// ASSERT_* needs a void function and leaves just this helper, so a failed write is reported while
// the calling test carries on. The parent folder is not created here: it must already exist.
// Truncate makes a second write to the same path replace the first.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// googletest builds a new object of this class for each test, so every test gets its own backend
// process, download area and temporary folder, and nothing published in one is seen by the next.
// Tests put files straight into the backend's data folder, then go through the downloader over
// HTTP.
class CaptureBackend : public ::testing::Test {
protected:
    void SetUp() override { installer = standinInstaller(); }

    // The files lie below the backend's data folder under the same `downloads/prenolite` path that
    // the public addresses use, so a file name maps directly to its URL.
    QString area() const {
        return QDir(backend.dataFolder()).filePath(QStringLiteral("downloads/prenolite"));
    }
    QString published(const QString& name = QStringLiteral("Prenolite-1.0.0.run")) const {
        return QDir(area()).filePath(name);
    }
    // Tests that publish one file rely on the default name, because manifestFor, changed and
    // describedSize point their addresses at it.
    void publish(const QByteArray& bytes, const QString& name = QStringLiteral("Prenolite-1.0.0.run")) {
        writeFile(published(name), bytes);
    }
    // A release described by hand: the backend serves this text as it stands.
    void describe(const QByteArray& manifest) {
        writeFile(QDir(area()).filePath(QStringLiteral("manifest.json")), manifest);
    }
    // The digest comes from `bytes` while the size is passed apart, so the two can be made to
    // disagree. The two-argument arg() fills %1 and %2 in one pass, but the following arg(size)
    // scans the result again, so `url` must hold no percent sign followed by a digit.
    QByteArray manifestFor(const QByteArray& bytes, qint64 size, const QString& url = {}) const {
        const QString address =
            url.isEmpty() ? backend.baseAddress().toString() + "/downloads/prenolite/Prenolite-1.0.0.run"
                          : url;
        return QStringLiteral(R"({"version":"1.0.0","public_url":"%1","sha256":"%2","size_bytes":%3})")
            .arg(address, hexDigest(bytes))
            .arg(size)
            .toUtf8();
    }

    // The callback fills a local optional and waitFor hands its value back, which turns the
    // asynchronous lookup into a plain call. The downloader lives on this stack frame, so each
    // call starts without state from an earlier one.
    CaptureOutcome<CaptureInstallerInfo> lookup() {
        CaptureDownloader downloader(backend.baseAddress(), folder());
        std::optional<CaptureOutcome<CaptureInstallerInfo>> outcome;
        downloader.lookupCaptureInstaller([&](auto o) { outcome = std::move(o); });
        return waitFor(outcome);
    }

    // The whole road the dialog takes: the description, then the transfer.
    CaptureOutcome<QString> install(std::function<void(CaptureDownloader&)> onProgress = {}) {
        const auto info = lookup();
        // A refused lookup ends here with its own message. This is why tests can compare
        // install().error with lookup messages, and why no transfer is started for a rejected
        // description.
        if (!info.value) return {std::nullopt, info.error};
        CaptureDownloader downloader(backend.baseAddress(), folder());
        std::optional<CaptureOutcome<QString>> outcome;
        downloader.downloadCaptureInstaller(
            *info.value,
            [&](double f) {
                // The fraction is recorded before the hook runs, so a test that cancels from the
                // hook still finds at least one entry in `progress`. The list is not cleared
                // between installs of the same test.
                progress.push_back(f);
                // Handing over the running downloader lets a test act on it from inside its own
                // progress callback.
                if (onProgress) onProgress(downloader);
            },
            [&](CaptureOutcome<QString> o) { outcome = std::move(o); });
        return waitFor(outcome);
    }

    QString folder() const { return dir.filePath(QStringLiteral("kavro-prenolite")); }
    // Listing a folder that does not exist gives an empty list, so an empty result covers both
    // "nothing was created" and "the partial file was removed". Subfolders are not listed.
    QStringList leftovers() const { return QDir(folder()).entryList(QDir::Files); }

    BackendProcess backend;
    QTemporaryDir dir;
    QByteArray installer;
    std::vector<double> progress;
};

// Versions must be compared number by number: as text, 1.9.9 would sort after 1.10.0, but 10 is
// greater than 9. The older release has extra bytes, so a mix-up would also show in the size and
// digest, and notes.txt checks that unrelated files are passed over.
TEST_F(CaptureBackend, PublishesTheHighestVersionAndTheEditorInstallsThenReusesIt) {
    publish("not published", QStringLiteral("notes.txt"));
    publish(installer, QStringLiteral("Prenolite-1.10.0.run"));
    publish(installer + "older", QStringLiteral("Prenolite-1.9.9.run"));

    // No manifest has been written at this point, so the description is the one the backend makes
    // from the published files.
    const auto info = lookup();
    ASSERT_TRUE(info.value) << info.error.toStdString();
    EXPECT_EQ(info.value->version, "1.10.0");
    EXPECT_EQ(info.value->sizeBytes, installer.size());
    EXPECT_EQ(info.value->sha256, hexDigest(installer));
    EXPECT_EQ(info.value->publicUrl.path(), "/downloads/prenolite/Prenolite-1.10.0.run");

    const auto first = install();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    EXPECT_EQ(QFileInfo(*first.value).fileName(), "Prenolite-1.10.0-" + hexDigest(installer) + ".run");
    // Exactly one file, under its final name, shows that no partial download stays beside it.
    EXPECT_EQ(leftovers(), QStringList{QFileInfo(*first.value).fileName()});
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    // The verified copy is used again: the transfer is not needed any more.
    ASSERT_TRUE(QFile::remove(published(QStringLiteral("Prenolite-1.10.0.run"))));
    ASSERT_TRUE(QFile::remove(published(QStringLiteral("Prenolite-1.9.9.run"))));
    // With the installers deleted, the release has to be described by hand. The version is
    // replaced with its quotes included, so that just the JSON field changes and the address,
    // which already names 1.10.0, is left alone. Version and digest equal those of the first
    // install, hence the same target name.
    describe(manifestFor(installer, installer.size(),
                         backend.baseAddress().toString() + "/downloads/prenolite/Prenolite-1.10.0.run")
                 .replace("\"1.0.0\"", "\"1.10.0\""));
    // The published file is gone, so a new transfer could not succeed: an equal path means the
    // local copy was taken.
    EXPECT_EQ(install().value, first.value);
}

// What the backend answers for a path of its download area: the status and the body.
std::pair<int, QByteArray> fetch(const QUrl& base, const QString& path) {
    QNetworkAccessManager client;
    QNetworkReply* reply = client.get(QNetworkRequest(QUrl(base.toString() + path)));
    // The reply needs a running event loop, so events are pumped in slices of up to 20 ms, for ten
    // seconds at most.
    QDeadlineTimer deadline(10'000);
    while (!reply->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Without an HTTP answer the attribute is invalid and toInt() gives 0, which matches none of
    // the expected statuses.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // The body has been copied out by now, so the reply can go at once instead of waiting for the
    // event loop.
    delete reply;
    return {status, body};
}

TEST_F(CaptureBackend, OnlyPublishedInstallersAreServed) {
    publish(installer);
    publish("private", QStringLiteral("notes.txt"));
    describe("{}");
    // The link carries a valid installer name and a higher version but leads to the private notes,
    // so matching the name alone would serve them. The manifest and the notes exist as well, so
    // their 404 is a refusal and not an absent file.
    ASSERT_TRUE(QFile::link(published(QStringLiteral("notes.txt")),
                            published(QStringLiteral("Prenolite-2.0.0.run"))));
    EXPECT_EQ(fetch(backend.baseAddress(), "/downloads/prenolite/Prenolite-1.0.0.run"),
              std::make_pair(200, installer));
    for (const char* path :
         {"/downloads/prenolite/manifest.json", "/downloads/prenolite/notes.txt",
          "/downloads/prenolite/Prenolite-2.0.0.run", "/downloads/prenolite/..%2F..%2Fkavro.sqlite",
          "/downloads/prenolite/Prenolite-1.0.0.run.download"}) {
        EXPECT_EQ(fetch(backend.baseAddress(), path).first, 404) << path;
    }
    // The description is only for the platform this editor runs on.
    EXPECT_EQ(
        fetch(backend.baseAddress(),
              "/functions/v1/prenolite-download?platform=prenolite_windows&asset_type=installer&json=true")
            .first,
        404);
}

// Nothing is published or described, so install() stops at the lookup and returns its message.
TEST_F(CaptureBackend, WithoutAPublishedInstallerTheLookupIsUnavailable) {
    EXPECT_EQ(install().error, "Recherche de Prenolite indisponible.");
    EXPECT_TRUE(leftovers().isEmpty());
}

// The manifest is a function because the backend's address is not known when the cases are
// registered. `name` becomes part of the test name, so it must be unique and hold just letters,
// digits and underscores.
struct ManifestCase {
    const char* name;
    std::function<QByteArray(const QString& base, const QByteArray& installer)> manifest;
    const char* message;
};

class CaptureManifestRefusals : public CaptureBackend, public ::testing::WithParamInterface<ManifestCase> {};

TEST_P(CaptureManifestRefusals, RefuseTheReleaseAndDownloadNothing) {
    // A genuine installer is in place, so a refusal is due to the description and not to an empty
    // area.
    publish(installer);
    describe(GetParam().manifest(backend.baseAddress().toString(), installer));
    EXPECT_EQ(install().error, QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(leftovers().isEmpty());
}

// Values go in exactly as given, so text must arrive with its JSON quotes. That is what allows a
// case to write a number as the version or a string as the size.
QByteArray manifestText(const QString& version, const QString& url, const QString& sha, const QString& size) {
    return QStringLiteral(R"({"version":%1,"public_url":%2,"sha256":%3,"size_bytes":%4})")
        .arg(version, url, sha, size)
        .toUtf8();
}

QString quoted(const QString& text) { return '"' + text + '"'; }

ManifestCase refusal(const char* name, std::function<QByteArray(const QString&, const QByteArray&)> manifest,
                     const char* message = "Version Prenolite non vérifiable.") {
    return {name, std::move(manifest), message};
}

// A release that is right but for what `change` does to its fields (version, address, digest, size).
ManifestCase changed(const char* name, std::function<void(QString&, QString&, QString&, QString&)> change) {
    // `change` is captured by value because the returned case is called long after this function
    // has ended.
    return refusal(name, [change](const QString& base, const QByteArray& bytes) {
        QString version = quoted("1.0.0");
        QString url = quoted(base + "/downloads/prenolite/Prenolite-1.0.0.run");
        QString sha = quoted(hexDigest(bytes));
        QString size = QString::number(bytes.size());
        // The fields already carry their quotes. Edits must respect them: a suffix goes in at
        // size() - 1, before the closing quote, and remove(1, 1) drops the first digest digit, not
        // the opening quote.
        change(version, url, sha, size);
        return manifestText(version, url, sha, size);
    });
}

// Takes and returns a quoted address: mid(1, size - 2) strips both quotes so that QUrl can parse
// the text.
QString withPort(const QString& url, int port) {
    QUrl u(url.mid(1, url.size() - 2));
    u.setPort(port);
    return quoted(u.toString());
}

// Apart from the first three, each case alters one field of a valid release, so the refusal can be
// traced to that field. The oversize answer is a closed JSON string of 70,002 bytes and has its
// own message, apart from the one for unverifiable fields. For the size limit, 512 × 1024 × 1024
// is 536870912, and the case asks for one byte more.
INSTANTIATE_TEST_SUITE_P(
    Capture, CaptureManifestRefusals,
    ::testing::Values(
        refusal("not_json", [](const QString&, const QByteArray&) { return QByteArray("{\"version\":"); }),
        refusal(
            "oversize_answer",
            [](const QString&, const QByteArray&) { return '"' + QByteArray(70'000, 'a') + '"'; },
            "Réponse Prenolite invalide."),
        refusal(
            "missing_digest",
            [](const QString& base, const QByteArray& bytes) {
                // Written out by hand because manifestText puts in all four fields.
                return QStringLiteral(
                           R"({"version":"1.0.0","public_url":"%1/downloads/prenolite/P.run","size_bytes":%2})")
                    .arg(base)
                    .arg(bytes.size())
                    .toUtf8();
            }),
        changed("two_number_version", [](QString& v, QString&, QString&, QString&) { v = quoted("1.0"); }),
        changed("numeric_version", [](QString& v, QString&, QString&, QString&) { v = "100"; }),
        changed("other_host",
                [](QString&, QString& u, QString&, QString&) {
                    u = quoted("http://localhost.evil.test/downloads/prenolite/Prenolite-1.0.0.run");
                }),
        changed("other_port", [](QString&, QString& u, QString&, QString&) { u = withPort(u, 1); }),
        changed("user_info",
                [](QString&, QString& u, QString&, QString&) { u.replace("http://", "http://me@"); }),
        changed("query", [](QString&, QString& u, QString&, QString&) { u.insert(u.size() - 1, "?x=1"); }),
        changed("fragment", [](QString&, QString& u, QString&, QString&) { u.insert(u.size() - 1, "#x"); }),
        changed("outside_the_area",
                [](QString&, QString& u, QString&, QString&) {
                    // The text still begins with the permitted folder, but `..` resolves it to
                    // /downloads/other/, so a plain prefix check would accept it.
                    u.replace("/downloads/prenolite/", "/downloads/prenolite/../other/");
                }),
        changed("windows_installer",
                [](QString&, QString& u, QString&, QString&) { u.replace(".run", ".exe"); }),
        changed("short_digest", [](QString&, QString&, QString& s, QString&) { s.remove(1, 1); }),
        changed("zero_size", [](QString&, QString&, QString&, QString& n) { n = "0"; }),
        changed("past_512_mib", [](QString&, QString&, QString&, QString& n) { n = "536870913"; }),
        changed("size_as_text", [](QString&, QString&, QString&, QString& n) { n = quoted(n); })),
    [](const auto& info) { return std::string(info.param.name); });

// `manifest` receives both the genuine installer and the bytes really served, so a case can
// describe either one.
struct TransferCase {
    const char* name;
    std::function<QByteArray(const QByteArray& installer)> served;
    std::function<QByteArray(const QByteArray& installer, const QByteArray& served, const QString& base)>
        manifest;
    const char* message;
};

class CaptureBadTransfers : public CaptureBackend, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(CaptureBadTransfers, FailWithTheirMessageAndLeaveNoFile) {
    const QByteArray served = GetParam().served(installer);
    publish(served);
    describe(GetParam().manifest(installer, served, backend.baseAddress().toString()));
    const auto outcome = install();
    EXPECT_FALSE(outcome.value);
    EXPECT_EQ(outcome.error, QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
}

// Flipping the lowest bit, such as 0x78 to 0x79, keeps the length, so the digest is what differs.
// The array must not be empty.
QByteArray flipLastByte(QByteArray bytes) {
    bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 1);
    return bytes;
}

QByteArray describedSize(const QByteArray& described, qint64 size, const QString& base) {
    return QStringLiteral(
               R"({"version":"1.0.0","public_url":"%1/downloads/prenolite/Prenolite-1.0.0.run","sha256":"%2","size_bytes":%3})")
        .arg(base, hexDigest(described))
        .arg(size)
        .toUtf8();
}

INSTANTIATE_TEST_SUITE_P(
    Capture, CaptureBadTransfers,
    ::testing::Values(
        TransferCase{"smaller_than_described", [](const QByteArray& b) { return b.left(b.size() - 1); },
                     [](const QByteArray& b, const QByteArray&, const QString& base) {
                         // The release promises one byte more than is served. The shortfall shows
                         // when the transfer ends, and it is reported as a failed check, not as a
                         // wrong size.
                         return describedSize(b, b.size(), base);
                     },
                     "Le contrôle du programme d’installation a échoué."},
        // Far past what the release says: the transfer stops once over, it does not take it all.
        TransferCase{"past_the_described_size",
                     [](const QByteArray& b) { return b + QByteArray(32 << 20, 'x'); },
                     [](const QByteArray& b, const QByteArray&, const QString& base) {
                         return describedSize(b, b.size(), base);
                     },
                     "Taille Prenolite non conforme."},
        TransferCase{"wrong_digest", flipLastByte,
                     [](const QByteArray& b, const QByteArray&, const QString& base) {
                         return describedSize(b, b.size(), base);
                     },
                     "Le contrôle du programme d’installation a échoué."},
        TransferCase{"windows_header", [](const QByteArray& b) { return QByteArray("MZ" + b.mid(2)); },
                     [](const QByteArray&, const QByteArray& s, const QString& base) {
                         // The description is made from the altered bytes, so size and digest both
                         // match. What is left to object to is the start of the file, "MZ", the
                         // mark of a Windows executable.
                         return describedSize(s, s.size(), base);
                     },
                     "Le contrôle du programme d’installation a échoué."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureBackend, CancelBreaksTheTransferAndRemovesTheFile) {
    // Large enough that the first progress report comes long before the end.
    const QByteArray large = installer + QByteArray(64 << 20, 'x');
    publish(large);
    describe(manifestFor(large, large.size()));
    const auto outcome = install([](CaptureDownloader& downloader) { downloader.cancelCaptureDownload(); });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.error, "Téléchargement annulé.");
    // A last fraction below 1.0 shows that the cancel took effect during the transfer, not after
    // it was complete.
    EXPECT_LT(progress.back(), 1.0);
    EXPECT_TRUE(leftovers().isEmpty());
}

}  // namespace
}  // namespace kavro
