/*
 * Keeps the session text under one key of a SecureStore and tells listeners when it changes.
 * Listeners hear of a write or deletion only once the store has completed it; they get the new
 * text, or nullopt after a deletion.
 */
#include "shell/backend/session_store.h"

#include "shell/backend/file_secure_store.h"
#include "shell/backend/keyring_secure_store.h"

namespace kavro {

SessionStore::SessionStore(SecureStore& store) : store_(store) {}

QFuture<bool> SessionStore::hasStoredSession() {
    // Only presence is tested: text that cannot be parsed as a session still counts as stored.
    return store_.read(kSessionKey).then([](const std::optional<QString>& value) {
        return value.has_value();
    });
}

QFuture<std::optional<QString>> SessionStore::readStoredSession() { return store_.read(kSessionKey); }

QFuture<void> SessionStore::writeStoredSession(const QString& text) {
    // If the write fails, this continuation is skipped and the failure reaches the caller's
    // future, so listeners never hear of text that was not stored.
    return store_.write(kSessionKey, text).then([this, text] { notifySessionKeyListeners(text); });
}

QFuture<void> SessionStore::deleteStoredSession() {
    return store_.remove(kSessionKey).then([this] { notifySessionKeyListeners(std::nullopt); });
}

void SessionStore::addSessionKeyListener(Listener listener) { listeners_.push_back(std::move(listener)); }

void SessionStore::notifySessionKeyListeners(const std::optional<QString>& value) {
    for (const auto& listener : listeners_) {
        listener(value);
    }
}

std::unique_ptr<SecureStore> makeSessionSecureStore() {
    const QString file = qEnvironmentVariable("KAVRO_SESSION_STORE_FILE");
    if (!file.isEmpty()) {
        return std::make_unique<FileSecureStore>(file);
    }
    return std::make_unique<KeyringSecureStore>("Kavro");
}

}  // namespace kavro
