#include "media/cache/work_limiter.h"

namespace kavro {

void WorkLimiter::enter(const std::shared_ptr<State>& state, std::function<void()> start) {
    if (state->running < state->maximum) {
        ++state->running;
        start();
    } else {
        state->queue.push_back(std::move(start));
    }
}

void WorkLimiter::leave(const std::shared_ptr<State>& state) {
    if (state->queue.empty()) {
        --state->running;
        return;
    }
    // The freed place goes straight to the first waiter: the running count stays.
    auto next = std::move(state->queue.front());
    state->queue.pop_front();
    next();
}

}  // namespace kavro
