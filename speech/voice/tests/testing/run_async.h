/*
 * Lets a synchronous test body use coroutines: a wrapper coroutine, spawned in a local scope,
 * awaits the task and hands its value or exception to the caller's locals, while the caller turns
 * the event loop until the wrapper reports its end.
 */
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <exception>
#include <optional>

#include "speech/voice/async_task.h"

namespace kavro::testing {

// Runs the event loop until the coroutine ends; returns its value or rethrows its failure.
template <class T>
T runAsync(Async<T> task) {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    AsyncScope scope;
    // Everything reaches the wrapper as a parameter, because parameters live in the coroutine
    // frame while captures would die with this temporary lambda.
    scope.spawn([](Async<T> inner, std::optional<T>& out, std::exception_ptr& failure,
                   bool& finished) -> Async<void> {
        try {
            out.emplace(co_await std::move(inner));
        } catch (...) {
            failure = std::current_exception();
        }
        // Reached after a failure too, or the loop below would not end.
        finished = true;
    }(std::move(task), value, error, done));
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error) std::rethrow_exception(error);
    return std::move(*value);
}

inline void runAsync(Async<void> task) {
    std::exception_ptr error;
    bool done = false;
    AsyncScope scope;
    scope.spawn([](Async<void> inner, std::exception_ptr& failure, bool& finished) -> Async<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    }(std::move(task), error, done));
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error) std::rethrow_exception(error);
}

}  // namespace kavro::testing
