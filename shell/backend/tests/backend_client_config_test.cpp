/*
 * Checks which backend addresses are accepted, how the service addresses are built from one base
 * address, and how a configuration is made from named settings. The address rule is tested as a
 * table of cases, while the settings tests pass in a lookup function that stands in for the
 * environment.
 */
#include "shell/backend/backend_client_config.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

TEST(BackendAddress, PlainHttpOnlyToLoopback) {
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://backend.example.com", true},
        {"http://127.0.0.1:54321", true},
        {"http://localhost:8080", true},
        {"http://[::1]:9000", true},
        {"http://backend.example.com", false},
        {"http://10.0.0.2", false},
        {"ftp://127.0.0.1", false},
        {"https://user:pw@backend.example.com", false},
        {"not an address", false},
    };
    // Streaming the address names the failing row, since the rows share one EXPECT_EQ.
    for (const auto& c : cases) {
        EXPECT_EQ(isAllowedBackendAddress(QUrl(c.address)), c.allowed) << c.address;
    }
}

TEST(BackendClientConfig, ServiceAddressesUnderTheBase) {
    BackendClientConfig config;
    // The base ends in a slash here, yet each expected address has a single slash before its
    // service path.
    config.baseAddress = QUrl("https://api.example.com/");
    EXPECT_EQ(config.restAddress().toString(), "https://api.example.com/rest/v1");
    EXPECT_EQ(config.authAddress().toString(), "https://api.example.com/auth/v1");
    EXPECT_EQ(config.storageAddress().toString(), "https://api.example.com/storage/v1");
    EXPECT_EQ(config.functionsAddress().toString(), "https://api.example.com/functions/v1");
    EXPECT_EQ(config.realtimeAddress().toString(), "wss://api.example.com/realtime/v1");
    // The realtime scheme follows the base: https gives wss, http gives ws, and the port 54321 is
    // kept.
    config.baseAddress = QUrl("http://127.0.0.1:54321");
    EXPECT_EQ(config.realtimeAddress().toString(), "ws://127.0.0.1:54321/realtime/v1");
}

TEST(BackendClientConfig, SettingsFromTheEnvironment) {
    auto settings = [](QString url, QString key) {
        // Any name other than KAVRO_BACKEND_URL yields the key. The copies taken by [=] keep both
        // strings alive after the outer lambda returns.
        return [=](const char* name) { return QString(name) == "KAVRO_BACKEND_URL" ? url : key; };
    };
    const auto config = backendConfigFromSettings(settings("https://api.example.com", "public"));
    // ASSERT rather than EXPECT, because the lines below dereference config.
    ASSERT_TRUE(config);
    EXPECT_EQ(config->baseAddress, QUrl("https://api.example.com"));
    EXPECT_EQ(config->publicKey, "public");
    EXPECT_EQ(config->schema, "public");
    EXPECT_TRUE(config->autoRefreshToken);
    EXPECT_FALSE(config->sessionFromDeepLinks);
    EXPECT_GT(config->transferTimeoutMs, 0);
    // An address that would send tokens in the clear over a network counts as no configuration.
    EXPECT_FALSE(backendConfigFromSettings(settings("http://api.example.com", "public")));
    // Nothing set: the build's defaults.
    EXPECT_TRUE(backendConfigFromSettings(settings("", "")));
}

}  // namespace
}  // namespace kavro
