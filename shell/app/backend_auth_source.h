#pragma once

#include "shell/app/root_auth_source.h"
#include "shell/auth/auth_form_controller.h"
#include "shell/auth/backend_sign_in_service.h"

namespace kavro {

class BackendClient;

// The root application's view of the backend client and of the sign-in form it owns.
class BackendAuthSource : public RootAuthSource {
    Q_OBJECT
public:
    explicit BackendAuthSource(BackendClient& client, QObject* parent = nullptr);
    ~BackendAuthSource() override;

    QString currentUserId() const override;
    bool isPasswordFlowOpen() const override { return form_.isPasswordFlowOpen(); }
    void resetAuthForm() override { form_.resetAuthForm(); }

    AuthFormController& form() { return form_; }
    BackendClient& client() { return client_; }

private:
    BackendClient& client_;
    BackendSignInService service_;
    AuthFormController form_;
};

}  // namespace kavro
