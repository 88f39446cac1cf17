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

}  // namespace async_detail

template <class T>
class [[nodiscard]] Async {
public:
    struct promise_type : async_detail::PromiseBase {
        std::optional<T> value;
        Async get_return_object() { return Async(std::coroutine_handle<promise_type>::from_promise(*this)); }
        template <class V>
        void return_value(V&& result) {
            value.emplace(std::forward<V>(result));
        }
    };

    Async(Async&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Async& operator=(Async&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Async() { reset(); }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    T await_resume() {
        auto& promise = handle_.promise();
        if (promise.error) std::rethrow_exception(promise.error);
        return std::move(*promise.value);
    }

private:
    template <class>
    friend class AsyncRoot;
    explicit Async(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

template <>
class [[nodiscard]] Async<void> {
public:
    struct promise_type : async_detail::PromiseBase {
        Async get_return_object() { return Async(std::coroutine_handle<promise_type>::from_promise(*this)); }
        void return_void() {}
    };

    Async(Async&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Async& operator=(Async&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Async() { reset(); }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

    // Starts the coroutine without anyone awaiting it (see AsyncScope).
    void start() { handle_.resume(); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    explicit Async(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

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
