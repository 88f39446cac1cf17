/*
 * Turns QtKeychain jobs, which report through a signal, into futures for reading, writing and
 * removing a value. The first keyring error sets a flag shared with the pending jobs, and later
 * calls then skip the keyring and use the in-memory store. A read or write that meets the error is
 * itself completed from memory, so its caller sees no keyring failure. The flag is never cleared,
 * so the switch lasts as long as the object.
 */
#include "shell/backend/keyring_secure_store.h"

#include <qt6keychain/keychain.h>

#include <QDebug>
#include <QPromise>

namespace kavro {
namespace {

bool keyringFailed(QKeychain::Error error) {
    // A missing entry is a normal answer from a working keyring, so it must not cause the switch
    // to memory.
    return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}

void noteFallback(bool& fallen, QKeychain::Job& job) {
    // Several jobs may be in flight when the keyring fails; only the first failure prints the
    // warning.
    if (!fallen) {
        qWarning().noquote() << "Trousseau indisponible (" << job.errorString()
                             << ") : la session reste en mémoire pour cette exécution.";
    }
    fallen = true;
}

template <typename T>
void forward(QFuture<T> from, std::shared_ptr<QPromise<T>> to) {
    // The continuation takes the future rather than its value, so that it also runs after a
    // failure and can pass it on.
    from.then([to](QFuture<T> done) {
        try {
            if constexpr (std::is_void_v<T>) {
                done.waitForFinished();
            } else {
                to->addResult(done.result());
            }
        } catch (...) {
            to->setException(std::current_exception());
        }
        to->finish();
    });
}

}  // namespace

KeyringSecureStore::KeyringSecureStore(QString service) : service_(std::move(service)) {}

QFuture<std::optional<QString>> KeyringSecureStore::read(const QString& key) {
    if (*fallen_) {
        return memory_->read(key);
    }
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(key);
    // The callback holds its own shares of the memory store and the flag, so it stays valid if
    // this object goes before the job ends.
    QObject::connect(
        job, &QKeychain::Job::finished, [=, memory = memory_, fallen = fallen_](QKeychain::Job*) {
            if (keyringFailed(job->error())) {
                noteFallback(*fallen, *job);
                forward(memory->read(key), promise);
                return;
            }
            // An entry with empty text still counts as a value; only a missing entry gives
            // nullopt.
            promise->addResult(job->error() == QKeychain::NoError ? std::optional(job->textData())
                                                                  : std::nullopt);
            promise->finish();
        });
    job->start();
    return promise->future();
}

QFuture<void> KeyringSecureStore::write(const QString& key, const QString& value) {
    if (*fallen_) {
        return memory_->write(key, value);
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setKey(key);
    job->setTextData(value);
    QObject::connect(job, &QKeychain::Job::finished,
                     [=, memory = memory_, fallen = fallen_](QKeychain::Job*) {
                         if (keyringFailed(job->error())) {
                             noteFallback(*fallen, *job);
                             // Memory takes the value that the keyring refused, so a later read
                             // finds it.
                             forward(memory->write(key, value), promise);
                             return;
                         }
                         promise->finish();
                     });
    job->start();
    return promise->future();
}

QFuture<void> KeyringSecureStore::remove(const QString& key) {
    memory_->remove(key);
    if (*fallen_) {
        return QtFuture::makeReadyFuture();
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [=, fallen = fallen_](QKeychain::Job*) {
        // A failed deletion still finishes the future without an error; later reads go to memory,
        // where the key was erased at the start of this call.
        if (keyringFailed(job->error())) {
            noteFallback(*fallen, *job);
        }
        promise->finish();
    });
    job->start();
    return promise->future();
}

}  // namespace kavro
