#pragma once

#include "shell/backend/secure_store.h"

namespace kavro {

// Only when a setting names it (KAVRO_SESSION_STORE_FILE): the values as one JSON object in a file
// of mode 0600 inside a folder of mode 0700, each change written through ".pending" and a rename.
class FileSecureStore : public SecureStore {
public:
    explicit FileSecureStore(QString path);

    QFuture<std::optional<QString>> read(const QString& key) override;
    QFuture<void> write(const QString& key, const QString& value) override;
    QFuture<void> remove(const QString& key) override;

private:
    QFuture<void> change(const QString& key, const std::optional<QString>& value);

    QString path_;
};

}  // namespace kavro
