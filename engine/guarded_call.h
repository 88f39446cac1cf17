#pragma once

#include <utility>

namespace kavro::engine {

// Runs the body of an exported function so that no exception reaches the C caller:
// anything thrown (memory exhaustion, a file-system error) turns into the failure value.
template <typename Result, typename Body>
Result guardedCall(Result failure, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

}  // namespace kavro::engine
