/*
 * Keeps a project's local copy as one JSON file with two helpers beside it, ".pending" and
 * ".previous". Writing goes through both names in a fixed order, and reading tries the same names,
 * so an interrupted write still leaves a complete copy to find. Both directions get their path
 * from localProjectFile, which checks the ids first.
 */
#include "shell/projects/local_project_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "document/text_rules.h"
#include "document/timeline_json_writer.h"
#include "shell/backend/durable_file.h"
#include "shell/backend/regular_file.h"

namespace kavro {
namespace {

QByteArray localCopyText(std::int64_t revision, const TimelineDocument& document, const MediaPaths& paths,
                         bool pending) {
    // The timeline goes in as the document's own compact text, so it reads back exactly.
    std::string text =
        "{\"revision\":" + std::to_string(revision) + ",\"timeline\":" + encodeTimelineJson(document) +
        ",\"paths\":" + mediaPathsToJson(paths).dump() + ",\"pending\":" + (pending ? "true" : "false") + "}";
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The largest copy a strict decode takes; a larger one is as unreadable as a torn one.
constexpr qint64 kMaxLocalCopyBytes = 8 << 20;

}  // namespace

// The ids become folder and file names, so they are checked before a path is built from them. The
// folder is created here for reads too, so a read can fail because mkpath did.
QString localProjectFile(const QString& supportFolder, const LocalCopyIds& ids) {
    for (const QString& id : {ids.userId, ids.workspaceId, ids.projectId}) {
        if (!isIdentifier(id.toStdString())) {
            throw FormatError("Identifiant local invalide.");
        }
    }
    const QString folder = QDir(supportFolder).filePath("projects/" + ids.userId + "/" + ids.workspaceId);
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create " + folder.toStdString());
    }
    return QDir(folder).filePath(ids.projectId + ".json");
}

void writeLocalProjectCopy(const QString& supportFolder, const LocalCopyIds& ids, std::int64_t revision,
                           const TimelineDocument& document, const MediaPaths& paths, bool pending) {
    const QString file = localProjectFile(supportFolder, ids);
    const QString previousFile = file + ".previous";
    // The new text is complete under its own name before the current copy is touched; a failure
    // here leaves the main file as it was.
    const QString pendingFile = writePendingFile(file, localCopyText(revision, document, paths, pending));
    // With no main file, as after a stop between the two renames, ".previous" is left alone and
    // stays the fallback.
    if (QFileInfo::exists(file)) {
        if (QFileInfo::exists(previousFile) && !QFile::remove(previousFile)) {
            throw std::runtime_error("cannot remove " + previousFile.toStdString());
        }
        renameDurably(file, previousFile);
    }
    // Until this rename the main name is empty, and the reader finds the new text under
    // ".pending".
    renameDurably(pendingFile, file);
}

std::optional<Json> readLocalProjectCopy(const QString& supportFolder, const LocalCopyIds& ids) {
    const QString file = localProjectFile(supportFolder, ids);
    // The main file wins whenever it decodes, even if a ".pending" from an interrupted write lies
    // beside it.
    for (const QString& candidate : {file, file + ".pending", file + ".previous"}) {
        using Outcome = RegularFileRead::Outcome;
        const RegularFileRead read = readRegularFile(candidate, kMaxLocalCopyBytes);
        // What is not a regular file under these names was not written by us: passed over unread.
        if (read.outcome == Outcome::missing || read.outcome == Outcome::notRegular ||
            read.outcome == Outcome::tooLarge) {
            continue;
        }
        // A file that exists but cannot be read ends the search, so an older copy is not returned
        // silently in its place.
        if (read.outcome != Outcome::read) {
            throw std::runtime_error("cannot read " + candidate.toStdString());
        }
        const QByteArray& text = read.bytes;
        Json value;
        try {
            value = decodeJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        } catch (const JsonDecodeError&) {
            continue;
        }
        if (!value.is_object()) {
            throw std::runtime_error("the local copy is not an object");
        }
        return value;
    }
    return std::nullopt;
}

}  // namespace kavro
