/*
 * Decides how long a sign-in attempt must wait, from failures kept in memory. Callers ask
 * waitBeforeTrying first, then report the outcome with recordFailure or recordSuccess. Accounts
 * carry a count and a time to wait until; addresses carry the times of their failures, oldest
 * first. Both tables are swept when either grows past kMostRemembered.
 */
#include "backend/login_throttle.h"

#include <algorithm>

namespace kavro::backend {
namespace {

// Past this many remembered accounts or addresses, the ones with nothing left to wait are dropped.
constexpr std::size_t kMostRemembered = 10'000;

}  // namespace

LoginThrottle::LoginThrottle(ThrottleSettings settings, std::function<qint64()> nowMs)
    : settings_(settings), nowMs_(std::move(nowMs)) {}

qint64 LoginThrottle::waitBeforeTrying(const QString& account, const QString& address) {
    const qint64 now = nowMs_();
    qint64 wait = 0;
    if (const auto found = accounts_.constFind(account); found != accounts_.constEnd()) {
        wait = std::max<qint64>(wait, found->waitUntilMs - now);
    }
    if (const auto found = addresses_.find(address); found != addresses_.end()) {
        auto& times = *found;
        while (!times.empty() && now - times.front() >= settings_.addressWindowMs) times.pop_front();
        // The expired times are gone by now, so the front is the oldest failure in the window, and
        // the wait lasts until it leaves.
        if (static_cast<int>(times.size()) >= settings_.addressFailures) {
            wait = std::max<qint64>(wait, times.front() + settings_.addressWindowMs - now);
        }
    }
    return wait;
}

void LoginThrottle::recordFailure(const QString& account, const QString& address) {
    const qint64 now = nowMs_();
    AccountFailures& failures = accounts_[account];
    ++failures.count;
    if (failures.count >= settings_.accountFailures) {
        // With the default settings the fifth failure waits 30 s, the sixth 60 s and the ninth 480
        // s; the tenth would be 960 s and is held to 900 s. The limit of 20 keeps the shift from
        // overflowing.
        const int doublings = std::min(failures.count - settings_.accountFailures, 20);
        const qint64 wait =
            std::min(settings_.accountFirstWaitMs << doublings, settings_.accountLongestWaitMs);
        failures.waitUntilMs = now + wait;
    }
    addresses_[address].push_back(now);
    if (static_cast<std::size_t>(accounts_.size()) > kMostRemembered ||
        static_cast<std::size_t>(addresses_.size()) > kMostRemembered)
        forgetOldEntries(now);
}

void LoginThrottle::recordSuccess(const QString& account) { accounts_.remove(account); }

void LoginThrottle::forgetOldEntries(qint64 now) {
    // An account that reached the limit is kept for one more longest wait after its own wait ends,
    // so a further failure in that time goes on doubling instead of starting afresh.
    accounts_.removeIf([&](const auto& entry) {
        const AccountFailures& failures = entry.value();
        return failures.count < settings_.accountFailures
                   ? failures.waitUntilMs <= now
                   : failures.waitUntilMs + settings_.accountLongestWaitMs <= now;
    });
    addresses_.removeIf([&](const auto& entry) {
        return entry.value().empty() || now - entry.value().back() >= settings_.addressWindowMs;
    });
}

}  // namespace kavro::backend
