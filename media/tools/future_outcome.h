#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace kavro {

// The value or the failure of a finished future, read without the pitfalls of a cancelled one
// (which has neither).
template <typename T>
struct FutureOutcome {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr error;

    static FutureOutcome of(QFuture<T> finished) {
        FutureOutcome outcome;
        try {
            finished.waitForFinished();  // rethrows a failure
            if (finished.isCanceled()) throw std::runtime_error("the work was abandoned");
            if constexpr (std::is_void_v<T>) {
                outcome.value = true;
            } else {
                outcome.value = finished.result();
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    }

    // Hands the outcome to a started promise and finishes it.
    void settle(QPromise<T>& promise) const {
        if (error) {
            promise.setException(error);
        } else if constexpr (!std::is_void_v<T>) {
            promise.addResult(*value);
        }
        promise.finish();
    }
};

// A finished future holding `value` as its one result (QtFuture::makeReadyFuture would spread a
// QList over many results).
template <typename T>
QFuture<T> readyFuture(T value) {
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

// One result handed to every asker. A QFuture takes a single continuation, so each asker gets a
// future of its own, settled when the shared work ends (at once when it has ended). Single thread.
template <typename T>
class SharedOutcome {
public:
    explicit SharedOutcome(QFuture<T> work) : state_(std::make_shared<State>()) {
        work.then([state = state_](QFuture<T> finished) {
            state->outcome = FutureOutcome<T>::of(finished);
            for (auto& waiter : state->waiters) state->outcome->settle(*waiter);
            state->waiters.clear();
        });
    }

    QFuture<T> share() {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        if (state_->outcome) {
            state_->outcome->settle(*promise);
        } else {
            state_->waiters.push_back(promise);
        }
        return future;
    }

private:
    struct State {
        std::optional<FutureOutcome<T>> outcome;
        std::vector<std::shared_ptr<QPromise<T>>> waiters;
    };
    std::shared_ptr<State> state_;
};

}  // namespace kavro
