#pragma once

#include <map>

#include "shell/backend/secure_store.h"

namespace kavro {

// Keeps the values for the life of the process only: the store of tests, and where no keyring runs.
class MemorySecureStore : public SecureStore {
public:
    QFuture<std::optional<QString>> read(const QString& key) override;
    QFuture<void> write(const QString& key, const QString& value) override;
    QFuture<void> remove(const QString& key) override;

private:
    std::map<QString, QString> values_;
};

}  // namespace kavro
