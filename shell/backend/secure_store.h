#pragma once

#include <QFuture>
#include <QString>
#include <optional>

namespace kavro {

// A small key-value store for secrets (the signed-in session). Operations complete asynchronously.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QFuture<std::optional<QString>> read(const QString& key) = 0;
    virtual QFuture<void> write(const QString& key, const QString& value) = 0;
    virtual QFuture<void> remove(const QString& key) = 0;
};

}  // namespace kavro
