/*
 * Sorts project rows by where their id first appears in the recent list.
 */
#include "shell/projects/project_list_order.h"

#include <algorithm>

namespace kavro {
namespace {

constexpr int kNotRecentRank = 1000;

}  // namespace

QList<QJsonObject> orderByRecent(QList<QJsonObject> rows,
                                 const std::vector<RecentProject>& recentOfWorkspace) {
    // A row without a string id is looked up as an empty id.
    const auto rank = [&](const QJsonObject& row) {
        const std::string id = row.value("id").toString().toStdString();
        for (std::size_t i = 0; i < recentOfWorkspace.size(); ++i)
            if (recentOfWorkspace[i].project == id) return static_cast<int>(i);
        return kNotRecentRank;
    };
    // Stability matters: rows that are not recent share one rank and must keep their listed order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return rows;
}

}  // namespace kavro
