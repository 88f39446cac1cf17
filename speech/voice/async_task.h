#pragma once

#include <algorithm>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace kavro {

// A lazily started coroutine that yields one T (or an exception) to the coroutine awaiting it.
// Destroying an Async destroys its frame, and with it everything that frame awaits: that is how a
// running job is stopped without leaving a callback behind.
//
// GCC 12 keeps some temporaries of a co_await expression on the stack across the suspension, so
// build the awaited object as a named local first (`auto task = f(x); co_await std::move(task);`)
// and never await an expression that makes temporaries with destructors.
template <class T>
class [[nodiscard]] Async;

namespace async_detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct ResumeContinuation {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept {
                return continuation ? continuation : std::noop_coroutine();
            }
            void await_resume() noexcept {}
            std::coroutine_handle<> continuation;
        };
        return ResumeContinuation{continuation};
    }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

// The frame handle both kinds of Async hold: moving, destroying and being awaited.
template <class Promise>
class AsyncFrame {
public:
    AsyncFrame(AsyncFrame&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    AsyncFrame& operator=(AsyncFrame&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~AsyncFrame() { reset(); }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }

protected:
    explicit AsyncFrame(std::coroutine_handle<Promise> handle) : handle_(handle) {}
    Promise& promise() const { return handle_.promise(); }
    void rethrowFailure() const {
        if (promise().error) std::rethrow_exception(promise().error);
    }

    std::coroutine_handle<Promise> handle_;

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
};

template <class T>
struct AsyncPromise : PromiseBase {
    std::optional<T> value;
    Async<T> get_return_object();
    template <class V>
    void return_value(V&& result) {
        value.emplace(std::forward<V>(result));
    }
};

struct AsyncVoidPromise : PromiseBase {
    Async<void> get_return_object();
    void return_void() {}
};

}  // namespace async_detail

template <class T>
class [[nodiscard]] Async : public async_detail::AsyncFrame<async_detail::AsyncPromise<T>> {
    using Frame = async_detail::AsyncFrame<async_detail::AsyncPromise<T>>;

public:
    using promise_type = async_detail::AsyncPromise<T>;

    T await_resume() {
        this->rethrowFailure();
        return std::move(*this->promise().value);
    }

private:
    friend promise_type;
    explicit Async(std::coroutine_handle<promise_type> handle) : Frame(handle) {}
};

template <>
class [[nodiscard]] Async<void> : public async_detail::AsyncFrame<async_detail::AsyncVoidPromise> {
public:
    using promise_type = async_detail::AsyncVoidPromise;

    void await_resume() { rethrowFailure(); }

    // Starts the coroutine without anyone awaiting it (see AsyncScope).
    void start() { handle_.resume(); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    friend promise_type;
    explicit Async(std::coroutine_handle<promise_type> handle) : AsyncFrame(handle) {}
};

namespace async_detail {

template <class T>
Async<T> AsyncPromise<T>::get_return_object() {
    return Async<T>(std::coroutine_handle<AsyncPromise<T>>::from_promise(*this));
}

inline Async<void> AsyncVoidPromise::get_return_object() {
    return Async<void>(std::coroutine_handle<AsyncVoidPromise>::from_promise(*this));
}

}  // namespace async_detail

// Owns the coroutines an object started. Destroying the scope (or cancelAll) destroys the ones still
// suspended, so none resumes into an object that is gone. A root coroutine handles its own errors.
class AsyncScope {
public:
    AsyncScope() = default;
    AsyncScope(const AsyncScope&) = delete;
    AsyncScope& operator=(const AsyncScope&) = delete;
    ~AsyncScope() { cancelAll(); }

    void spawn(Async<void> task) {
        std::erase_if(tasks_, [](const Async<void>& running) { return running.done(); });
        tasks_.push_back(std::move(task));
        // Started after it is stored: a task that finishes at once is collected on the next spawn.
        tasks_.back().start();
    }
    bool idle() const {
        return std::all_of(tasks_.begin(), tasks_.end(), [](const Async<void>& task) { return task.done(); });
    }
    void cancelAll() {
        auto tasks = std::move(tasks_);
        tasks_.clear();
    }

private:
    std::vector<Async<void>> tasks_;
};

// A coroutine that nobody awaits and that frees itself when it ends: work that must outlive the
// object that started it (a last request on disposal). It handles its own errors.
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
};

}  // namespace kavro
