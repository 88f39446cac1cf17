/*
 * Prepares the demo workspace: one function seeds a new store with a confirmed account, the other
 * adds further addresses as members, reusing accounts that exist.
 */
#include "backend/demo_seed.h"

#include <QDateTime>
#include <QJsonValue>

#include "backend/auth_service.h"
#include "backend/secrets.h"

namespace kavro::backend {

std::optional<QString> seedDemoStore(BackendStore& store, const QString& demoPassword) {
    if (!store.wasCreated() || store.userByEmail(kDemoEmail)) {
        return std::nullopt;
    }
    // The store gets only the hash, so the returned text is the caller's one chance to show a
    // random password.
    const QString password = demoPassword.isEmpty() ? randomToken(9) : demoPassword;
    const QString userId = store.addUser(kDemoEmail);
    const PasswordHash hash = hashPassword(password);
    store.setPassword(userId, hash.hash, hash.salt, hash.iterations);
    store.confirmEmail(userId, QDateTime::currentMSecsSinceEpoch());
    store.addWorkspace(kDemoWorkspaceId, kDemoWorkspaceName);
    store.addMember(kDemoWorkspaceId, userId);
    return password;
}

void addDemoMembers(BackendStore& store, const QStringList& emails) {
    store.addWorkspace(kDemoWorkspaceId, kDemoWorkspaceName);
    for (const QString& given : emails) {
        const auto email = normalisedEmail(QJsonValue(given));
        // The first bad address stops the loop; members added before it are not removed here.
        if (!email) {
            throw StoreError("not an e-mail address: " + given.toStdString());
        }
        const auto user = store.userByEmail(*email);
        store.addMember(kDemoWorkspaceId, user ? user->id : store.addUser(*email));
    }
}

}  // namespace kavro::backend
