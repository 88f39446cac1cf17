#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kavro::testing {

// Environment variables set for the time of a test; each one gets its former value back (or is
// unset again) when the owner goes, so the next test starts from the environment it found.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    ~ScopedEnvironment() {
        for (auto it = former_.rbegin(); it != former_.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

    void set(const char* name, const QString& value) {
        former_.emplace_back(name,
                             qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, QFile::encodeName(value));
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> former_;
};

}  // namespace kavro::testing
