#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/backend/secure_store.h"

namespace kavro {

inline constexpr char kSessionKey[] = "kavro.auth.session.v1";

// Keeps the authentication client's session as one text value under "kavro.auth.session.v1".
class SessionStore {
public:
    using Listener = std::function<void(const std::optional<QString>& value)>;

    explicit SessionStore(SecureStore& store);

    QFuture<bool> hasStoredSession();
    QFuture<std::optional<QString>> readStoredSession();
    QFuture<void> writeStoredSession(const QString& text);
    QFuture<void> deleteStoredSession();

    void addSessionKeyListener(Listener listener);
    void notifySessionKeyListeners(const std::optional<QString>& value);

private:
    SecureStore& store_;
    std::vector<Listener> listeners_;
};

// The session's store for this machine: the file named by KAVRO_SESSION_STORE_FILE when that is
// set, otherwise the desktop keyring with its in-memory fallback.
std::unique_ptr<SecureStore> makeSessionSecureStore();

}  // namespace kavro
