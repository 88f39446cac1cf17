#pragma once

#include <memory>

#include "shell/backend/memory_secure_store.h"
#include "shell/backend/secure_store.h"

namespace kavro {

// The desktop keyring (Secret Service) through QtKeychain. When the keyring does not answer, the
// values are kept in memory from then on: the user signs in again at the next start, and nothing
// is ever written in the clear.
class KeyringSecureStore : public SecureStore {
public:
    explicit KeyringSecureStore(QString service);

    QFuture<std::optional<QString>> read(const QString& key) override;
    QFuture<void> write(const QString& key, const QString& value) override;
    QFuture<void> remove(const QString& key) override;

    bool usesMemory() const { return *fallen_; }

private:
    QString service_;
    std::shared_ptr<MemorySecureStore> memory_ = std::make_shared<MemorySecureStore>();
    std::shared_ptr<bool> fallen_ = std::make_shared<bool>(false);
};

}  // namespace kavro
