#pragma once

#include <QFuture>
#include <functional>
#include <string>

#include "document/format_error.h"
#include "platform/testing/qt_await.h"

namespace kavro::testing {

// The message of the FormatError that `call` throws, or "no refusal"; other failures pass through.
inline std::string refusalOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const FormatError& error) {
        return error.what();
    }
    return "no refusal";
}

// The same for the failure of an asynchronous step, awaited on the event loop.
template <typename T>
std::string refusalOf(QFuture<T> future) {
    return refusalOf([&] { await(future); });
}

}  // namespace kavro::testing
