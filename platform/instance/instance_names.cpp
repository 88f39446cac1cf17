/*
 * Builds the per-user, per-build key and derives the lock and socket paths from it, so both share
 * one stem and differ only in suffix.
 */
#include "platform/instance/instance_names.h"

namespace kavro {

QString instanceKey(uid_t uid, const QString& version, int buildNumber) {
    return QString::number(uid) + ".build." + version + "." + QString::number(buildNumber);
}

QString instanceObjectName(const QString& key) { return QString::fromLatin1(kInstanceObjectPrefix) + key; }

InstancePaths instancePaths(const QString& folder, const QString& key) {
    const QString base = folder + '/' + instanceObjectName(key);
    return {base + ".lock", base + ".socket"};
}

}  // namespace kavro
