#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kavro::backend {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UserRecord {
    QString id;
    QString email;
    QByteArray passwordHash;  // empty while the account has no password
    QByteArray salt;
    int iterations = 0;
    qint64 emailConfirmedAtMs = 0;  // 0 while the address is unproven
};

struct CodeRecord {
    QByteArray codeHash;
    QByteArray challenge;
    qint64 expiresAtMs = 0;
    qint64 sentAtMs = 0;
    int attempts = 0;
};

struct SessionRecord {
    QString id;
    QString userId;
    qint64 accessExpiresAtMs = 0;
};

struct WorkspaceRecord {
    QString id;
    QString name;
};

struct ProjectRecord {
    QString id;
    QString name;
    QString createdBy;
    qint64 revision = 0;
    QByteArray timeline;  // JSON text as the last save sent it
    qint64 updatedAtMs = 0;
};

// The backend's SQLite file "kavro-backend.sqlite" in the data folder. Every value reaches SQL as a
// bound parameter. Secrets are kept as digests only: password hashes, code and token digests.
class BackendStore {
public:
    explicit BackendStore(const QString& folder);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // True when this store created the file (a fresh folder).
    bool wasCreated() const { return created_; }

    std::optional<UserRecord> userByEmail(const QString& email);
    std::optional<UserRecord> userById(const QString& id);
    QString addUser(const QString& email);
    void setPassword(const QString& userId, const QByteArray& hash, const QByteArray& salt, int iterations);
    void confirmEmail(const QString& userId, qint64 atMs);

    void putCode(const QString& email, const CodeRecord& code);
    std::optional<CodeRecord> code(const QString& email);
    void countFailedAttempt(const QString& email);
    void deleteCode(const QString& email);

    void putSession(const QString& sessionId, const QString& userId, const QByteArray& accessHash,
                    qint64 accessExpiresAtMs, const QByteArray& refreshHash);
    std::optional<SessionRecord> sessionByAccess(const QByteArray& accessHash, qint64 nowMs);
    std::optional<SessionRecord> sessionByRefresh(const QByteArray& refreshHash);
    void deleteSession(const QString& sessionId);

    void addWorkspace(const QString& id, const QString& name);
    void addMember(const QString& workspaceId, const QString& userId);
    bool isMember(const QString& workspaceId, const QString& userId);
    bool hasAnyMembership(const QString& userId);
    // Workspaces of the user in id order, after the given id (empty: from the start).
    std::vector<WorkspaceRecord> workspacesAfter(const QString& userId, const QString& afterId, int limit);

    void createProject(const QString& workspaceId, const ProjectRecord& project);
    std::vector<ProjectRecord> projects(const QString& workspaceId);
    std::optional<ProjectRecord> project(const QString& workspaceId, const QString& projectId);
    // Stores the timeline as the next revision when the project is still at baseRevision.
    std::optional<qint64> saveProject(const QString& workspaceId, const QString& projectId,
                                      qint64 baseRevision, const QByteArray& timeline, qint64 nowMs);

private:
    void createSchema();

    QString connectionName_;
    QSqlDatabase db_;
    bool created_ = false;
};

}  // namespace kavro::backend
