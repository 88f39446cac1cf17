#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <exception>
#include <memory>
#include <vector>

namespace kavro {

// One asynchronous operation that several callers wait for. A QFuture takes a single continuation
// (a second one replaces the first), so each caller gets a future of its own, all settled together
// when the operation ends.
template <typename T>
class JoinedOperation {
public:
    bool running() const { return running_; }

    // Starts the operation unless it runs already, and returns a future of the caller's own.
    template <typename Start>
    QFuture<T> join(QObject* context, Start start) {
        auto waiter = std::make_shared<QPromise<T>>();
        waiter->start();
        waiters_->push_back(waiter);
        if (!running_) {
            running_ = true;
            start().then(context, [this, waiters = waiters_](QFuture<T> done) {
                running_ = false;
                settleAll(*waiters, done);
            });
        }
        return waiter->future();
    }

private:
    using Waiters = std::vector<std::shared_ptr<QPromise<T>>>;

    static void settleAll(Waiters& waiters, QFuture<T>& done) {
        Waiters settling;
        settling.swap(waiters);
        for (auto& waiter : settling) {
            try {
                if constexpr (std::is_void_v<T>) {
                    done.waitForFinished();
                } else {
                    waiter->addResult(done.result());
                }
            } catch (...) {
                waiter->setException(std::current_exception());
            }
            waiter->finish();
        }
    }

    bool running_ = false;
    std::shared_ptr<Waiters> waiters_ = std::make_shared<Waiters>();
};

}  // namespace kavro
