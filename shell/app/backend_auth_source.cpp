#include "shell/app/backend_auth_source.h"

#include "shell/backend/backend_client.h"

namespace kavro {

BackendAuthSource::BackendAuthSource(BackendClient& client, QObject* parent)
    : RootAuthSource(parent), client_(client), service_(client), form_(service_) {
    connect(&client_, &BackendClient::authStateChanged, this, [this](const AuthStateEvent& event) {
        emit authStateChanged(event.session ? event.session->user.id : QString(),
                              event.kind == AuthEventKind::signedOut);
    });
    connect(&form_, &AuthFormController::changed, this, &RootAuthSource::formChanged);
}

// The subscription to auth events and the form's listener go first, then the form is disposed.
BackendAuthSource::~BackendAuthSource() {
    disconnect(&client_, nullptr, this, nullptr);
    disconnect(&form_, nullptr, this, nullptr);
    form_.dispose();
}

QString BackendAuthSource::currentUserId() const { return client_.currentUserId().value_or(QString()); }

}  // namespace kavro
