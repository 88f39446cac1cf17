#include "shell/projects/recent_projects.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "document/json_fields.h"
#include "document/text_rules.h"
#include "shell/backend/durable_file.h"

namespace kavro {
namespace {

constexpr const char* kKeys[] = {"workspace", "project", "name", "opened"};

std::optional<RecentProject> entryFrom(const Json& item) {
    if (!item.is_object()) {
        return std::nullopt;
    }
    for (const char* key : kKeys) {
        if (!item.contains(key) || !item[key].is_string()) {
            return std::nullopt;
        }
    }
    return RecentProject{item["workspace"], item["project"], item["name"], item["opened"]};
}

Json entryToJson(const RecentProject& entry) {
    return Json{{"workspace", entry.workspace},
                {"project", entry.project},
                {"name", entry.name},
                {"opened", entry.opened}};
}

}  // namespace

QString recentProjectFile(const QString& supportFolder, const QString& userId) {
    if (!isIdentifier(userId.toStdString())) {
        throw FormatError("");
    }
    return QDir(supportFolder).filePath("recent-projects/" + userId + ".json");
}

std::vector<RecentProject> readRecentProjects(const QString& supportFolder, const QString& userId) {
    try {
        QFile file(recentProjectFile(supportFolder, userId));
        if (!file.exists() || file.size() > kMaxRecentFileBytes || !file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray text = file.read(kMaxRecentFileBytes + 1);
        if (text.size() > kMaxRecentFileBytes) {
            return {};
        }
        const Json list =
            decodeJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (!list.is_array()) {
            return {};
        }
        std::vector<RecentProject> entries;
        for (std::size_t i = 0; i < list.size() && i < kMaxRecentProjects; ++i) {
            if (auto entry = entryFrom(list[i])) {
                entries.push_back(std::move(*entry));
            }
        }
        return entries;
    } catch (const std::exception&) {
        return {};
    }
}

void addRecentProject(const QString& supportFolder, const QString& userId, const QString& workspaceId,
                      const QString& projectId, const QString& name, const QDateTime& now) {
    const QString path = recentProjectFile(supportFolder, userId);
    std::vector<RecentProject> entries = readRecentProjects(supportFolder, userId);
    std::erase_if(entries, [&](const RecentProject& entry) {
        return entry.workspace == workspaceId.toStdString() && entry.project == projectId.toStdString();
    });
    entries.insert(entries.begin(),
                   RecentProject{workspaceId.toStdString(), projectId.toStdString(), name.toStdString(),
                                 now.toUTC().toString(Qt::ISODateWithMs).toStdString()});
    Json list = Json::array();
    for (std::size_t i = 0; i < entries.size() && i < kMaxRecentProjects; ++i) {
        list.push_back(entryToJson(entries[i]));
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw std::runtime_error("cannot create the recent projects folder");
    }
    const std::string text = list.dump();
    writeFileDurably(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<RecentProject> findNewestLocalProject(const QString& supportFolder, const QString& userId,
                                                    const QStringList& workspaceIds) {
    try {
        const QDir userFolder(QDir(supportFolder).filePath("projects/" + userId));
        if (!isIdentifier(userId.toStdString()) || !userFolder.exists()) {
            return std::nullopt;
        }
        std::optional<QFileInfo> newest;
        QString newestWorkspace;
        for (const QFileInfo& workspace : userFolder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!workspaceIds.contains(workspace.fileName())) {
                continue;
            }
            for (const QFileInfo& copy : QDir(workspace.filePath()).entryInfoList({"*.json"}, QDir::Files)) {
                if (copy.suffix() == "json" && (!newest || copy.lastModified() > newest->lastModified())) {
                    newest = copy;
                    newestWorkspace = workspace.fileName();
                }
            }
        }
        if (!newest) {
            return std::nullopt;
        }
        return RecentProject{newestWorkspace.toStdString(), newest->completeBaseName().toStdString(),
                             "Projet récent", ""};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace kavro
