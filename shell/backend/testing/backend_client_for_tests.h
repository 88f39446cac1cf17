#pragma once

#include "backend/testing/backend_process.h"
#include "shell/backend/backend_client_config.h"

namespace kavro::testing {

// The client settings that reach a test's backend process with its test key.
inline BackendClientConfig clientConfigFor(const BackendProcess& backend) {
    BackendClientConfig config;
    config.baseAddress = backend.baseAddress();
    config.publicKey = kTestPublicKey;
    config.transferTimeoutMs = 10000;
    return config;
}

}  // namespace kavro::testing
