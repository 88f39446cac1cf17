#pragma once

#include <coroutine>
#include <memory>

#include <QObject>
#include <QTimer>

namespace kavro {

// Awaits one emission of a Qt signal. The coroutine resumes from the event loop, never inside the
// emitting call, and a destroyed awaiter (its coroutine destroyed) is never resumed.
template <class Sender, class Signal>
class SignalAwaiter {
public:
    SignalAwaiter(Sender* sender, Signal signal) : sender_(sender), signal_(signal) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        guard_ = std::make_unique<QObject>();
        QObject::connect(sender_, signal_, guard_.get(), [handle] { handle.resume(); },
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    void await_resume() noexcept {}

private:
    Sender* sender_;
    Signal signal_;
    std::unique_ptr<QObject> guard_;
};

template <class Sender, class Signal>
SignalAwaiter<Sender, Signal> nextSignal(Sender* sender, Signal signal) {
    return SignalAwaiter<Sender, Signal>(sender, signal);
}

// Resumes after `ms` milliseconds on the event loop (0: on its next turn).
class TimerAwaiter {
public:
    explicit TimerAwaiter(int ms) : ms_(ms) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, [handle] { handle.resume(); });
        timer_->start(ms_);
    }
    void await_resume() noexcept {}

private:
    int ms_;
    std::unique_ptr<QTimer> timer_;
};

inline TimerAwaiter sleepFor(int ms) { return TimerAwaiter(ms); }

}  // namespace kavro
