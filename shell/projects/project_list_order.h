#pragma once

#include <QJsonObject>
#include <QList>
#include <vector>

#include "shell/projects/recent_projects.h"

namespace kavro {

// The projects in display order: by the position of their id among the recent entries (those not
// among them rank 1000, in their listed order).
QList<QJsonObject> orderByRecent(QList<QJsonObject> rows,
                                 const std::vector<RecentProject>& recentOfWorkspace);

}  // namespace kavro
