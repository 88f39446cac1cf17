#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>

namespace kavro {

// A future that has already failed with the given exception.
template <typename T>
QFuture<T> failedFuture(std::exception_ptr error) {
    QPromise<T> promise;
    promise.start();
    promise.setException(error);
    promise.finish();
    return promise.future();
}

template <typename T, typename E>
QFuture<T> failedFuture(E error) {
    return failedFuture<T>(std::make_exception_ptr(std::move(error)));
}

}  // namespace kavro
