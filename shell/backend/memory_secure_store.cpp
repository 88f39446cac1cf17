/*
 * Answers from a map and returns futures that are already finished, so a continuation attached
 * without a context runs at once.
 */
#include "shell/backend/memory_secure_store.h"

#include <QFuture>

namespace kavro {

QFuture<std::optional<QString>> MemorySecureStore::read(const QString& key) {
    // A key never written, or removed since, gives nullopt.
    const auto found = values_.find(key);
    return QtFuture::makeReadyFuture(found == values_.end() ? std::optional<QString>() : found->second);
}

QFuture<void> MemorySecureStore::write(const QString& key, const QString& value) {
    values_[key] = value;
    return QtFuture::makeReadyFuture();
}

QFuture<void> MemorySecureStore::remove(const QString& key) {
    values_.erase(key);
    return QtFuture::makeReadyFuture();
}

}  // namespace kavro
