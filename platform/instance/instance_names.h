#pragma once

#include <sys/types.h>

#include <QString>

namespace kavro {

inline constexpr const char* kProgramVersion = "0.9.1+12";
inline constexpr int kBuildNumber = 12;
inline constexpr const char* kInstanceObjectPrefix = "Molvane.Kavro.Import.v1.";

// "<uid>.build.<version>.<build>": one instance per user and per build of the program.
QString instanceKey(uid_t uid, const QString& version = kProgramVersion, int buildNumber = kBuildNumber);
// The prefix followed by the key; the lock file and the socket are named after it.
QString instanceObjectName(const QString& key);

// Where the single-instance objects of one key live inside a private folder.
struct InstancePaths {
    QString lockFile;
    QString socket;
};
InstancePaths instancePaths(const QString& folder, const QString& key);

}  // namespace kavro
