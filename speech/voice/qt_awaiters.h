#pragma once

#include <QObject>
#include <QTimer>
#include <coroutine>
#include <memory>

namespace kavro {

// Awaits one emission of a Qt signal, counted from the awaiter's creation (an emission before the
// co_await is not missed). The coroutine resumes from the event loop, never inside the emitting
// call, and an awaiter that is destroyed (its coroutine destroyed) never resumes anyone.
template <class Sender, class Signal>
class SignalAwaiter {
public:
    SignalAwaiter(Sender* sender, Signal signal) : guard_(std::make_unique<QObject>()) {
        QObject::connect(
            sender, signal, guard_.get(), [this] { fire(); }, Qt::SingleShotConnection);
    }
    SignalAwaiter(const SignalAwaiter&) = delete;
    SignalAwaiter& operator=(const SignalAwaiter&) = delete;

    bool await_ready() const noexcept { return fired_; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { handle_ = handle; }
    void await_resume() noexcept {}

private:
    void fire() {
        fired_ = true;
        if (!handle_) return;
        QMetaObject::invokeMethod(
            guard_.get(), [handle = handle_] { handle.resume(); }, Qt::QueuedConnection);
    }

    std::unique_ptr<QObject> guard_;
    std::coroutine_handle<> handle_;
    bool fired_ = false;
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
