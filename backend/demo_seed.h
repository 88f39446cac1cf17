#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "backend/backend_store.h"

namespace kavro::backend {

inline constexpr char kDemoEmail[] = "demo@kavro.local";
inline constexpr char kDemoWorkspaceId[] = "demo";
inline constexpr char kDemoWorkspaceName[] = "Espace de démonstration";

// Fills a fresh store with the demo account (address confirmed) and its workspace. The password is
// the given one, or a random one that is returned so it can be shown once; a store that exists
// already is left as it is and nothing is returned.
std::optional<QString> seedDemoStore(BackendStore& store, const QString& demoPassword);

// Accounts without a password (they sign in by code or create one) made members of the demo workspace.
void addDemoMembers(BackendStore& store, const QStringList& emails);

}  // namespace kavro::backend
