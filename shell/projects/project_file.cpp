/*
 * Turns a project into the text of a ".kavro" file and back. Saving takes a snapshot of the
 * session, settles the file name and writes on the file queue; reading checks size, JSON form,
 * header, timeline and paths in that order, and stops at the first refusal. The path rules are
 * applied on reading, not on writing.
 */
#include "shell/projects/project_file.h"

#include "document/format_error.h"
#include "document/json_decode.h"
#include "document/text_rules.h"
#include "document/timeline_json_reader.h"
#include "document/timeline_json_writer.h"
#include "shell/backend/durable_file.h"
#include "shell/backend/regular_file.h"
#include "workspace/session/project_session.h"

namespace kavro {
namespace {

const char kInvalidFile[] = "Fichier projet Kavro invalide.";
const char kInvalidLinks[] = "Liens de médias invalides.";

// Goes through the document's media items, not the path map, so a path whose item has left the
// document is dropped, and an item without a path simply has no entry. The name is dumped as a
// JSON value so that quotes and control characters in it are escaped.
std::string projectFileText(const ProjectFileContent& project) {
    Json paths = Json::object();
    for (const ProjectAsset& asset : project.document.assets()) {
        if (const auto found = project.paths.constFind(QString::fromStdString(asset.id));
            found != project.paths.constEnd()) {
            paths[asset.id] = found.value().toStdString();
        }
    }
    return "{\"format\":\"kavro-project\",\"version\":1,\"name\":" + Json(project.name).dump() +
           ",\"timeline\":" + encodeTimelineJson(project.document) + ",\"paths\":" + paths.dump() + "}";
}

bool isAcceptableName(const Json& name) {
    if (!name.is_string()) {
        return false;
    }
    const std::string& text = name.get_ref<const std::string&>();
    return !isBlank(text) && utf16Length(text) <= kMaxProjectNameLength;
}

// One bad entry refuses the whole map. 500 entries pass and 501 do not; ids are not compared with
// the document's media items.
MediaPaths pathsFrom(const Json& paths) {
    if (!paths.is_object() || paths.size() > kMaxProjectFilePaths) {
        throw FormatError(kInvalidLinks);
    }
    MediaPaths read;
    for (const auto& [id, path] : paths.items()) {
        if (!path.is_string() || !isAcceptableMediaPath(path.get_ref<const std::string&>())) {
            throw FormatError(kInvalidLinks);
        }
        read.insert(QString::fromStdString(id), QString::fromStdString(path.get<std::string>()));
    }
    return read;
}

}  // namespace

QString projectFileBaseName(const QString& sessionName) {
    QString base = sessionName;
    for (const QChar forbidden : QStringLiteral("<>:\"/\\|?*")) {
        base.replace(forbidden, '_');
    }
    base = base.trimmed();
    return base.isEmpty() ? QStringLiteral("Montage") : base;
}

// "Film.KAVRO" stays as it is, while "film.v2" becomes "film.v2.kavro".
QString withProjectExtension(const QString& chosenPath) {
    return chosenPath.toLower().endsWith(".kavro") ? chosenPath : chosenPath + ".kavro";
}

void writeProjectFile(const ProjectFileContent& project, const QString& path) {
    const std::string text = projectFileText(project);
    if (!createFileDurably(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        throw FormatError("Ce fichier existe déjà. Choisissez un nouveau nom.");
    }
}

ProjectFileContent readProjectFile(const QString& path) {
    using Outcome = RegularFileRead::Outcome;
    const RegularFileRead read = readRegularFile(path, kMaxProjectFileBytes);
    switch (read.outcome) {
        case Outcome::missing:
            throw FormatError("Fichier projet introuvable.");
        case Outcome::notRegular:
            throw FormatError(kInvalidFile);
        case Outcome::unreadable:
            throw FormatError("Lecture du fichier projet impossible.");
        case Outcome::tooLarge:
            throw FormatError("Fichier projet trop volumineux.");
        case Outcome::read:
            break;
    }
    const QByteArray& text = read.bytes;
    Json json;
    try {
        json = decodeJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                          {static_cast<std::size_t>(kMaxProjectFileBytes), 64});
    } catch (const JsonDecodeError&) {
        throw FormatError(kInvalidFile);
    }
    // The object test comes first because value() throws on anything else. The integer test is
    // needed as well as the comparison, since 1.0 equals 1 in JSON number comparison and would
    // pass as a version.
    if (!json.is_object() || json.value("format", Json()) != "kavro-project" ||
        json.value("version", Json()) != 1 || !json.value("version", Json()).is_number_integer() ||
        !isAcceptableName(json.value("name", Json()))) {
        throw FormatError(kInvalidFile);
    }
    // A missing field reaches its parser as null. A file without "paths" is therefore refused with
    // the links message, not read as having none.
    TimelineDocument document = parseProjectTimeline(json.value("timeline", Json()));
    return ProjectFileContent{json["name"].get<std::string>(), std::move(document),
                              pathsFrom(json.value("paths", Json()))};
}

std::optional<QFuture<QString>> saveProjectFileAs(const ProjectSession& session,
                                                  const SavePathQuestion& askPath, FileWorkQueue& files) {
    const auto chosen =
        askPath("Enregistrer le projet sous", projectFileBaseName(session.name()) + ".kavro", "kavro");
    if (!chosen) {
        return std::nullopt;
    }
    // The extension may change the name the user was asked about, so the refusal of an existing
    // file is left to writeProjectFile, which sees the final path.
    const QString path = withProjectExtension(*chosen);
    // Name, document and paths are copied now, on the caller's thread; later edits do not reach
    // the file, and the task does not touch the session.
    return files.run<QString>([path, project = ProjectFileContent{session.name().toStdString(),
                                                                  session.document(), session.mediaPaths()}] {
        writeProjectFile(project, path);
        return path;
    });
}

}  // namespace kavro
