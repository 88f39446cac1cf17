#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace kavro {

struct RecentProject {
    std::string workspace;
    std::string project;
    std::string name;
    std::string opened;  // UTC, ISO 8601 with milliseconds and "Z"; "" for a stand-in

    friend bool operator==(const RecentProject&, const RecentProject&) = default;
};

inline constexpr int kMaxRecentProjects = 20;
inline constexpr qint64 kMaxRecentFileBytes = 65536;

// <support folder>/recent-projects/<userId>.json; a user id outside the id pattern is a FormatError.
QString recentProjectFile(const QString& supportFolder, const QString& userId);
// The user's list, most recent first; empty when the file is missing, too large or unreadable.
std::vector<RecentProject> readRecentProjects(const QString& supportFolder, const QString& userId);
// Puts the project first (once), keeps 20 entries. Failures reach the caller.
void addRecentProject(const QString& supportFolder, const QString& userId, const QString& workspaceId,
                      const QString& projectId, const QString& name,
                      const QDateTime& now = QDateTime::currentDateTimeUtc());
// The most recently written local copy among the workspaces, named "Projet récent", or none.
std::optional<RecentProject> findNewestLocalProject(const QString& supportFolder, const QString& userId,
                                                    const QStringList& workspaceIds);

}  // namespace kavro
