#pragma once

#include <QFuture>
#include <QPromise>
#include <deque>
#include <functional>
#include <memory>

#include "media/tools/future_outcome.h"

namespace kavro {

// Lets at most `maximum` jobs run at once; the others wait in order of arrival. A job that ends,
// well or not, hands its place to the first waiter before its own outcome is passed on.
// Single thread (the UI thread); jobs may outlive the limiter.
class WorkLimiter {
public:
    explicit WorkLimiter(int maximum) : state_(std::make_shared<State>(maximum)) {}

    template <typename T>
    QFuture<T> run(std::function<QFuture<T>()> job) {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        enter(state_, [state = state_, job = std::move(job), promise] {
            QFuture<T> work;
            try {
                work = job();
            } catch (...) {
                work = QtFuture::makeExceptionalFuture<T>(std::current_exception());
            }
            work.then([state, promise](QFuture<T> finished) {
                const auto outcome = FutureOutcome<T>::of(finished);
                leave(state);
                outcome.settle(*promise);
            });
        });
        return future;
    }

    int running() const { return state_->running; }
    int waiting() const { return static_cast<int>(state_->queue.size()); }

private:
    struct State {
        explicit State(int max) : maximum(max) {}
        int maximum;
        int running = 0;
        std::deque<std::function<void()>> queue;
    };

    static void enter(const std::shared_ptr<State>& state, std::function<void()> start);
    static void leave(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

}  // namespace kavro
