#pragma once

#include <QHash>
#include <QString>
#include <deque>
#include <functional>

namespace kavro::backend {

struct ThrottleSettings {
    // Failed passwords on one account before it must wait; each further failure doubles the wait.
    int accountFailures = 5;
    qint64 accountFirstWaitMs = 30'000;
    qint64 accountLongestWaitMs = 15 * 60'000;
    // Failed passwords from one address within the window before that address must wait.
    int addressFailures = 30;
    qint64 addressWindowMs = 60'000;
};

// Slows password guessing down: per account (a guesser of one account waits longer and longer) and
// per address (a guesser trying many accounts). A password is not even checked while its account
// or address must wait, so guessing costs the server next to nothing.
class LoginThrottle {
public:
    LoginThrottle(ThrottleSettings settings, std::function<qint64()> nowMs);

    // How long this address must wait before trying this account; 0 when it may try now.
    qint64 waitBeforeTrying(const QString& account, const QString& address);
    void recordFailure(const QString& account, const QString& address);
    // A right password clears its account's failures (not its address's).
    void recordSuccess(const QString& account);

private:
    struct AccountFailures {
        int count = 0;
        qint64 waitUntilMs = 0;
    };
    void forgetOldEntries(qint64 now);

    ThrottleSettings settings_;
    std::function<qint64()> nowMs_;
    QHash<QString, AccountFailures> accounts_;
    QHash<QString, std::deque<qint64>> addresses_;  // times of recent failures
};

}  // namespace kavro::backend
