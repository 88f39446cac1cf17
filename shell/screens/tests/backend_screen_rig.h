#pragma once

#include "shell/auth/auth_form_controller.h"
#include "shell/auth/backend_sign_in_service.h"
#include "shell/backend/backend_client.h"
#include "shell/backend/memory_secure_store.h"
#include "shell/backend/session_store.h"
#include "shell/backend/testing/backend_process.h"
#include "shell/backend/testing/future_wait.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kavro::test {

inline constexpr char kNewMember[] = "new.member@kavro.local";

// A real kavro-backend on loopback with the application's client, sign-in service and form over it,
// and a support folder of its own.
struct BackendScreenRig {
    std::unique_ptr<testing::BackendProcess> backend =
        std::make_unique<testing::BackendProcess>(QStringList{"--add-member", kNewMember});
    MemorySecureStore secure;
    SessionStore sessions{secure};
    std::unique_ptr<BackendClient> client = configureBackendClient(backend->clientConfig(), sessions);
    std::unique_ptr<BackendSignInService> service;
    std::unique_ptr<AuthFormController> form;
    QTemporaryDir support;

    BackendScreenRig()
    {
        testing::awaitFuture(client->initialize());
        service = std::make_unique<BackendSignInService>(*client);
        form = std::make_unique<AuthFormController>(*service);
    }

    void signInDemo()
    {
        testing::awaitFuture(client->auth().signInWithPassword(testing::kDemoEmail, testing::kDemoPassword));
    }
    QString userId() const { return client->currentUserId().value_or(QString()); }
};

}  // namespace kavro::test
