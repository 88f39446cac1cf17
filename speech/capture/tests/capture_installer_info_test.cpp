/*
 * Checks which installer manifests checkCaptureInstallerManifest accepts and which it refuses with
 * a FormatError. Each case starts from the valid object built by manifest() and changes at most
 * one key of it, so a refusal can be traced to that key. A table of refusals drives one
 * parameterised test, while separate tests cover the accepted description, loopback backends and
 * upper-case digests.
 */
#include "speech/capture/capture_installer_info.h"

#include <gtest/gtest.h>

#include "document/format_error.h"
#include "document/json_decode.h"

namespace kavro {
namespace {

const QUrl kBackend(QStringLiteral("https://api.molvane.test"));
const std::string kDigest(64, 'a');

nlohmann::ordered_json manifest() {
    return {{"version", "1.4.2"},
            {"public_url", "https://api.molvane.test/downloads/prenolite/Prenolite-1.4.2.run"},
            {"sha256", kDigest},
            {"size_bytes", 1024},
            {"notes", "ignored"}};
}

TEST(CaptureManifest, AcceptsTheOfficialDescription) {
    const CaptureInstallerInfo info = checkCaptureInstallerManifest(manifest(), kBackend);
    EXPECT_EQ(info.version, "1.4.2");
    EXPECT_EQ(info.sizeBytes, 1024);
    EXPECT_EQ(captureInstallerFileName(info),
              QString("Prenolite-1.4.2-") + QString::fromStdString(kDigest) + ".run");
    EXPECT_EQ(
        captureManifestUrl(QUrl("https://api.molvane.test")).toString(),
        "https://api.molvane.test/functions/v1/prenolite-download?platform=prenolite_linux&channel=stable"
        "&version=latest&asset_type=installer&json=true");
}

struct Refusal {
    const char* name;
    const char* key;
    nlohmann::ordered_json value;
};

class ManifestRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(ManifestRefusals, AreUnverifiable) {
    nlohmann::ordered_json m = manifest();
    // A discarded value marks "remove this key" in the table; a JSON null could not serve, being a
    // value that can itself be stored. So missing_digest erases sha256, while the other rows
    // overwrite their key.
    if (GetParam().value.is_discarded()) {
        m.erase(GetParam().key);
    } else {
        m[GetParam().key] = GetParam().value;
    }
    try {
        checkCaptureInstallerManifest(m, kBackend);
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
        // The rows share one message, whatever key is wrong. An exception of another type is not
        // caught here and fails the test as well.
        EXPECT_STREQ(error.what(), "Version Prenolite non vérifiable.");
    }
}

const std::string kUrl = "https://api.molvane.test/downloads/prenolite/";

// Several rows sit just beside an accepted value. "dot_dot_out_of_area" begins with the right
// folder but resolves to /secret/P.run, 536870913 is 512 MiB plus one byte, and 1024.0 equals the
// accepted size yet is stored as a JSON floating-point number.
INSTANTIATE_TEST_SUITE_P(
    Capture, ManifestRefusals,
    ::testing::Values(
        Refusal{"two_numbers", "version", "1.4"}, Refusal{"suffix", "version", "1.4.2-beta"},
        Refusal{"trailing_newline", "version", "1.4.2\n"}, Refusal{"arabic_digits", "version", "١.٢.٣"},
        Refusal{"version_number", "version", 142},
        Refusal{"http", "public_url", "http://api.molvane.test/downloads/prenolite/P.run"},
        Refusal{"other_host", "public_url", "https://cdn.example/downloads/prenolite/P.run"},
        Refusal{"other_port", "public_url", "https://api.molvane.test:8443/downloads/prenolite/P.run"},
        Refusal{"user_info", "public_url", "https://me@api.molvane.test/downloads/prenolite/P.run"},
        Refusal{"query", "public_url", kUrl + "P.run?x=1"},
        Refusal{"fragment", "public_url", kUrl + "P.run#x"},
        Refusal{"outside_area", "public_url", "https://api.molvane.test/downloads/other/P.run"},
        Refusal{"dot_dot_out_of_area", "public_url", kUrl + "../../secret/P.run"},
        Refusal{"not_run", "public_url", kUrl + "P.exe"}, Refusal{"bare_suffix", "public_url", kUrl + ".run"},
        Refusal{"digest_63", "sha256", std::string(63, 'a')},
        Refusal{"digest_not_hex", "sha256", std::string(63, 'a') + "g"},
        Refusal{"size_zero", "size_bytes", 0}, Refusal{"size_over", "size_bytes", 536870913},
        Refusal{"size_real", "size_bytes", 1024.0}, Refusal{"size_text", "size_bytes", "1024"},
        Refusal{"missing_digest", "sha256",
                nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureManifest, PlainHttpOnlyForALoopbackBackend) {
    nlohmann::ordered_json m = manifest();
    m["public_url"] = "http://127.0.0.1:8080/downloads/prenolite/P.run";
    EXPECT_NO_THROW(checkCaptureInstallerManifest(m, QUrl("http://127.0.0.1:8080")));
    // The URL is the one accepted above; only the backend's port differs, 9090 against 8080.
    EXPECT_THROW(checkCaptureInstallerManifest(m, QUrl("http://127.0.0.1:9090")), FormatError);
    m["public_url"] = "http://10.0.0.2:8080/downloads/prenolite/P.run";
    // Host and port match the backend here, so the refusal comes from plain HTTP on an address
    // that is not loopback.
    EXPECT_THROW(checkCaptureInstallerManifest(m, QUrl("http://10.0.0.2:8080")), FormatError);
}

TEST(CaptureManifest, AnUpperCaseDigestIsAccepted) {
    nlohmann::ordered_json m = manifest();
    m["sha256"] = std::string(64, 'A');
    // The digest comes back in the case it was given, not lowered.
    EXPECT_EQ(checkCaptureInstallerManifest(m, kBackend).sha256, QString(64, 'A'));
}

}  // namespace
}  // namespace kavro
