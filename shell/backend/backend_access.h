#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace kavro {

// What the rest of the application needs of the signed-in backend session: where the backend is
// and the token to send. Read the token afresh for every request; it changes when it is refreshed.
class BackendAccess {
public:
    virtual ~BackendAccess() = default;

    virtual QUrl baseAddress() const = 0;
    virtual QString publicKey() const = 0;
    // The signed-in session's access token, or none while nobody is signed in.
    virtual std::optional<QString> currentAccessToken() const = 0;
};

}  // namespace kavro
