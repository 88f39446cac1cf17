/*
 * Keeps users, codes, sessions, workspaces and projects in one SQLite database. The methods send
 * their SQL through prepare(), which binds the values, runs the statement and throws StoreError on
 * failure; rows are then turned into records. The constructor opens the file, sets up the
 * connection and creates the tables, so the other methods can count on them. A lookup of a single
 * record gives nullopt when no row matches.
 */
#include "backend/backend_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace kavro::backend {
namespace {

// Runs the statement as well as preparing it. Values fill the ? marks in order, and the returned
// query stands before its first row, so callers must call next() before reading.
QSqlQuery prepare(QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        throw StoreError("SQL preparation failed: " + query.lastError().text().toStdString());
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw StoreError("SQL statement failed: " + query.lastError().text().toStdString());
    }
    return query;
}

// Reads by position, in the order of kUserColumns: a column added or moved there must be matched
// here. projectFrom and kProjectColumns are tied in the same way.
UserRecord userFrom(const QSqlQuery& row) {
    return UserRecord{row.value(0).toString(),    row.value(1).toString(), row.value(2).toByteArray(),
                      row.value(3).toByteArray(), row.value(4).toInt(),    row.value(5).toLongLong()};
}

ProjectRecord projectFrom(const QSqlQuery& row) {
    return ProjectRecord{row.value(0).toString(),   row.value(1).toString(),    row.value(2).toString(),
                         row.value(3).toLongLong(), row.value(4).toByteArray(), row.value(5).toLongLong()};
}

const char kUserColumns[] = "id, email, password_hash, salt, iterations, email_confirmed_at";
const char kProjectColumns[] = "id, name, created_by, revision, timeline, updated_at";

}  // namespace

// The connection gets a random name because Qt keeps connections in a process-wide list, where a
// second store using the same name would replace the first.
BackendStore::BackendStore(const QString& folder)
    : connectionName_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (!QDir().mkpath(folder)) {
        throw StoreError("cannot create the data folder");
    }
    const QString path = QDir(folder).filePath("kavro-backend.sqlite");
    // Asked before open(), which creates a missing file.
    created_ = !QFileInfo::exists(path);
    db_ = QSqlDatabase::addDatabase("QSQLITE", connectionName_);
    db_.setDatabaseName(path);
    if (!db_.open()) {
        throw StoreError("cannot open the database: " + db_.lastError().text().toStdString());
    }
    // Comes before WAL mode is switched on: on Unix, SQLite gives the -wal and -shm files the
    // permissions of the database file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    prepare(db_, "PRAGMA journal_mode=WAL");
    // SQLite normally leaves foreign keys unenforced, and the setting belongs to the connection,
    // so it is made at each opening. Without it the REFERENCES clauses below would have no effect.
    prepare(db_, "PRAGMA foreign_keys=ON");
    createSchema();
}

BackendStore::~BackendStore() {
    db_.close();
    // Drops the member's handle first: removeDatabase() warns that the connection is still in use
    // while a QSqlDatabase for it exists.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

// Runs at each opening and leaves existing tables as they are, so a column added here does not
// reach a database file made earlier. The address is the key of codes, which allows one code per
// address. Projects are keyed per workspace, so two workspaces may use the same project id.
void BackendStore::createSchema() {
    const char* statements[] = {
        "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE,"
        " password_hash BLOB NOT NULL DEFAULT x'', salt BLOB NOT NULL DEFAULT x'',"
        " iterations INTEGER NOT NULL DEFAULT 0, email_confirmed_at INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS codes (email TEXT PRIMARY KEY, code_hash BLOB NOT NULL,"
        " challenge BLOB NOT NULL, expires_at INTEGER NOT NULL, sent_at INTEGER NOT NULL,"
        " attempts INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES "
        "users(id),"
        " access_hash BLOB NOT NULL UNIQUE, access_expires_at INTEGER NOT NULL, refresh_hash BLOB NOT NULL "
        "UNIQUE)",
        "CREATE TABLE IF NOT EXISTS workspaces (id TEXT PRIMARY KEY, name TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS members (workspace_id TEXT NOT NULL REFERENCES workspaces(id),"
        " user_id TEXT NOT NULL REFERENCES users(id), PRIMARY KEY (workspace_id, user_id))",
        "CREATE TABLE IF NOT EXISTS projects (workspace_id TEXT NOT NULL REFERENCES workspaces(id),"
        " id TEXT NOT NULL, name TEXT NOT NULL, created_by TEXT NOT NULL, revision INTEGER NOT NULL,"
        " timeline BLOB NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (workspace_id, id))",
    };
    for (const char* sql : statements) {
        prepare(db_, sql);
    }
}

std::optional<UserRecord> BackendStore::userByEmail(const QString& email) {
    auto row = prepare(db_, QString("SELECT %1 FROM users WHERE email = ?").arg(kUserColumns), {email});
    return row.next() ? std::optional(userFrom(row)) : std::nullopt;
}

std::optional<UserRecord> BackendStore::userById(const QString& id) {
    auto row = prepare(db_, QString("SELECT %1 FROM users WHERE id = ?").arg(kUserColumns), {id});
    return row.next() ? std::optional(userFrom(row)) : std::nullopt;
}

// The column defaults leave a new account without a password and with an unproven address. A
// second account with the same address breaks the UNIQUE rule and throws.
QString BackendStore::addUser(const QString& email) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    prepare(db_, "INSERT INTO users (id, email) VALUES (?, ?)", {id, email});
    return id;
}

void BackendStore::setPassword(const QString& userId, const QByteArray& hash, const QByteArray& salt,
                               int iterations) {
    prepare(db_, "UPDATE users SET password_hash = ?, salt = ?, iterations = ? WHERE id = ?",
            {hash, salt, iterations, userId});
}

void BackendStore::confirmEmail(const QString& userId, qint64 atMs) {
    // The last condition keeps the first confirmation time when later codes are verified.
    prepare(db_, "UPDATE users SET email_confirmed_at = ? WHERE id = ? AND email_confirmed_at = 0",
            {atMs, userId});
}

// A new code replaces the old one and resets the count: attempts is written as 0 whatever the
// record holds.
void BackendStore::putCode(const QString& email, const CodeRecord& code) {
    prepare(db_,
            "INSERT OR REPLACE INTO codes (email, code_hash, challenge, expires_at, sent_at, attempts)"
            " VALUES (?, ?, ?, ?, ?, 0)",
            {email, code.codeHash, code.challenge, code.expiresAtMs, code.sentAtMs});
}

std::optional<CodeRecord> BackendStore::code(const QString& email) {
    auto row =
        prepare(db_, "SELECT code_hash, challenge, expires_at, sent_at, attempts FROM codes WHERE email = ?",
                {email});
    if (!row.next()) {
        return std::nullopt;
    }
    return CodeRecord{row.value(0).toByteArray(), row.value(1).toByteArray(), row.value(2).toLongLong(),
                      row.value(3).toLongLong(), row.value(4).toInt()};
}

void BackendStore::countFailedAttempt(const QString& email) {
    prepare(db_, "UPDATE codes SET attempts = attempts + 1 WHERE email = ?", {email});
}

void BackendStore::deleteCode(const QString& email) {
    prepare(db_, "DELETE FROM codes WHERE email = ?", {email});
}

// With a known session id, the old row and its two digests go, which is how a refresh retires the
// earlier tokens. An unknown user id breaks the foreign key and throws.
void BackendStore::putSession(const QString& sessionId, const QString& userId, const QByteArray& accessHash,
                              qint64 accessExpiresAtMs, const QByteArray& refreshHash) {
    prepare(db_,
            "INSERT OR REPLACE INTO sessions (id, user_id, access_hash, access_expires_at, refresh_hash)"
            " VALUES (?, ?, ?, ?, ?)",
            {sessionId, userId, accessHash, accessExpiresAtMs, refreshHash});
}

std::optional<SessionRecord> BackendStore::sessionByAccess(const QByteArray& accessHash, qint64 nowMs) {
    // A token whose expiry equals nowMs is already refused.
    auto row = prepare(db_,
                       "SELECT id, user_id, access_expires_at FROM sessions"
                       " WHERE access_hash = ? AND access_expires_at > ?",
                       {accessHash, nowMs});
    if (!row.next()) {
        return std::nullopt;
    }
    return SessionRecord{row.value(0).toString(), row.value(1).toString(), row.value(2).toLongLong()};
}

std::optional<SessionRecord> BackendStore::sessionByRefresh(const QByteArray& refreshHash) {
    // No expiry condition: accessExpiresAtMs in the record tells about the access token, not the
    // refresh token.
    auto row = prepare(db_, "SELECT id, user_id, access_expires_at FROM sessions WHERE refresh_hash = ?",
                       {refreshHash});
    if (!row.next()) {
        return std::nullopt;
    }
    return SessionRecord{row.value(0).toString(), row.value(1).toString(), row.value(2).toLongLong()};
}

void BackendStore::deleteSession(const QString& sessionId) {
    prepare(db_, "DELETE FROM sessions WHERE id = ?", {sessionId});
}

void BackendStore::addWorkspace(const QString& id, const QString& name) {
    // Adding the same id again keeps the stored name.
    prepare(db_, "INSERT OR IGNORE INTO workspaces (id, name) VALUES (?, ?)", {id, name});
}

void BackendStore::addMember(const QString& workspaceId, const QString& userId) {
    // OR IGNORE covers a repeated membership, but not an unknown workspace or user: that breaks a
    // foreign key and throws.
    prepare(db_, "INSERT OR IGNORE INTO members (workspace_id, user_id) VALUES (?, ?)",
            {workspaceId, userId});
}

bool BackendStore::isMember(const QString& workspaceId, const QString& userId) {
    return prepare(db_, "SELECT 1 FROM members WHERE workspace_id = ? AND user_id = ?", {workspaceId, userId})
        .next();
}

bool BackendStore::hasAnyMembership(const QString& userId) {
    return prepare(db_, "SELECT 1 FROM members WHERE user_id = ?", {userId}).next();
}

std::vector<WorkspaceRecord> BackendStore::workspacesAfter(const QString& userId, const QString& afterId,
                                                           int limit) {
    // Pages by the last id seen, not by an offset: with ids a, b, c and a limit of 2, the first
    // call gives a and b, and the call after b gives c. A null QString binds as NULL, and
    // comparing with NULL selects no row, hence COALESCE.
    auto row = prepare(db_,
                       "SELECT w.id, w.name FROM workspaces w JOIN members m ON m.workspace_id = w.id"
                       " WHERE m.user_id = ? AND w.id > COALESCE(?, '') ORDER BY w.id LIMIT ?",
                       {userId, afterId, limit});
    std::vector<WorkspaceRecord> page;
    while (row.next()) {
        page.push_back({row.value(0).toString(), row.value(1).toString()});
    }
    return page;
}

void BackendStore::createProject(const QString& workspaceId, const ProjectRecord& project) {
    // The revision is stored as given. An id already used in this workspace throws.
    prepare(db_,
            "INSERT INTO projects (workspace_id, id, name, created_by, revision, timeline, updated_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {workspaceId, project.id, project.name, project.createdBy, project.revision, project.timeline,
             project.updatedAtMs});
}

std::vector<ProjectRecord> BackendStore::projects(const QString& workspaceId) {
    // Newest first; the id settles ties, so equal times still give a fixed order. The full
    // timelines are loaded too.
    auto row = prepare(db_,
                       QString("SELECT %1 FROM projects WHERE workspace_id = ? ORDER BY updated_at DESC, id")
                           .arg(kProjectColumns),
                       {workspaceId});
    std::vector<ProjectRecord> list;
    while (row.next()) {
        list.push_back(projectFrom(row));
    }
    return list;
}

std::optional<ProjectRecord> BackendStore::project(const QString& workspaceId, const QString& projectId) {
    auto row = prepare(
        db_, QString("SELECT %1 FROM projects WHERE workspace_id = ? AND id = ?").arg(kProjectColumns),
        {workspaceId, projectId});
    return row.next() ? std::optional(projectFrom(row)) : std::nullopt;
}

// With revision 4 stored, a save based on 4 writes and returns 5; a second save based on 4 then
// matches no row. nullopt therefore means a stale base or a missing project, and the caller must
// look the project up to tell which.
std::optional<qint64> BackendStore::saveProject(const QString& workspaceId, const QString& projectId,
                                                qint64 baseRevision, const QByteArray& timeline,
                                                qint64 nowMs) {
    // One statement decides, so two saves on the same base cannot both pass.
    auto row = prepare(db_,
                       "UPDATE projects SET revision = revision + 1, timeline = ?, updated_at = ?"
                       " WHERE workspace_id = ? AND id = ? AND revision = ? RETURNING revision",
                       {timeline, nowMs, workspaceId, projectId, baseRevision});
    return row.next() ? std::optional(row.value(0).toLongLong()) : std::nullopt;
}

}  // namespace kavro::backend
