#include "speech/capture/capture_app_locator.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kavro {
namespace {

bool isExistingFile(const QString& path) {
    const QFileInfo info(path);
    return info.isAbsolute() && info.exists() && info.isFile();
}

// The value of the first `key=` line of the [Desktop Entry] group.
std::optional<QString> desktopEntryValue(const QString& entryText, const QString& key) {
    bool inMainGroup = false;
    for (const QString& rawLine : entryText.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inMainGroup && line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

CaptureSearchPlaces captureSearchPlacesFromEnvironment() {
    CaptureSearchPlaces places;
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString home = qEnvironmentVariable("HOME");
    if (!dataHome.isEmpty()) {
        places.userDataFolder = dataHome;
    } else if (!home.isEmpty()) {
        places.userDataFolder = home + QStringLiteral("/.local/share");
    }
    places.programsFolder = QStringLiteral("/opt");
    return places;
}

QStringList captureAppCandidates(const CaptureSearchPlaces& places) {
    QStringList candidates;
    if (places.userDataFolder) {
        const QString data = *places.userDataFolder;
        candidates << data + QStringLiteral("/Programs/Prenolite/") + kCaptureAppFileName
                   << data + QStringLiteral("/Programs/Prenolite/robust/") + kCaptureAppFileName
                   << data + QStringLiteral("/Prenolite/") + kCaptureAppFileName;
    }
    if (places.programsFolder)
        candidates << *places.programsFolder + QStringLiteral("/Prenolite/") + kCaptureAppFileName;
    return candidates;
}

std::optional<QString> captureAppPathFromRegistry(const QString& entryText) {
    const auto exec = desktopEntryValue(entryText, QStringLiteral("Exec"));
    if (!exec) return std::nullopt;
    static const QRegularExpression quoted(QStringLiteral("^\\s*\"([^\"]+)\""));
    const auto match = quoted.match(*exec);
    if (!match.hasMatch()) return std::nullopt;
    const QString path = match.captured(1);
    const QFileInfo info(path);
    if (!info.isAbsolute() || info.fileName().toLower() != kCaptureAppFileName.toLower()) return std::nullopt;
    return QDir::cleanPath(path);
}

std::optional<QString> installLocationFromEntry(const QString& entryText) {
    const auto location = desktopEntryValue(entryText, QStringLiteral("Path"));
    if (!location) return std::nullopt;
    const QString folder = location->trimmed();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return std::nullopt;
    return folder;
}

std::optional<QString> findCaptureApp(DesktopRecords& records, const CaptureSearchPlaces& places) {
    if (const auto entry = records.protocolHandlerEntry()) {
        const auto path = captureAppPathFromRegistry(*entry);
        if (path && isExistingFile(*path)) return path;
    }
    for (const QString& candidate : captureAppCandidates(places)) {
        if (isExistingFile(candidate)) return QFileInfo(candidate).absoluteFilePath();
    }
    for (const auto scope : {DesktopRecords::Scope::user, DesktopRecords::Scope::system}) {
        const auto entry = records.uninstallEntry(scope);
        const auto folder = entry ? installLocationFromEntry(*entry) : std::nullopt;
        if (!folder) continue;
        const QString path = QDir(*folder).filePath(kCaptureAppFileName);
        if (isExistingFile(path)) return path;
    }
    return std::nullopt;
}

}  // namespace kavro
