/*
 * Fetches the text of desktop entries: the one xdg-mime names as handler of the prenolite scheme,
 * or the one named after the uninstall id. Both lookups end in readEntry, which walks the data
 * folders in order and returns the first entry it can use. A failed query or a refused id gives
 * nullopt, while an unusable file only moves the search on to the next folder.
 */
#include "speech/capture/xdg_desktop_records.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace kavro {
namespace {

constexpr int kQueryTimeoutMs = 5000;
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// A desktop file id names a file inside the applications folders, never a path of its own.
bool isDesktopEntryId(const QString& id) {
    // The set holds no slash, so "../x.desktop" fails to match. ".x.desktop" does match and is
    // refused by the leading dot check.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]+\\.desktop$"));
    return pattern.match(id).hasMatch() && !id.startsWith(QLatin1Char('.'));
}

std::optional<QString> runQuery(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // A tool that reads its input sees end of file at once instead of waiting for the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(tool, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(kQueryTimeoutMs) || !process.waitForFinished(kQueryTimeoutMs)) {
        process.kill();
        // Collects the killed process, as QProcess warns and waits when destroyed while its
        // process still runs.
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

}  // namespace

XdgDesktopRecords::XdgDesktopRecords(Places places, QString uninstallId)
    : places_(std::move(places)), uninstallId_(std::move(uninstallId)) {}

XdgDesktopRecords::Places XdgDesktopRecords::placesFromEnvironment() {
    Places places;
    places.userDataFolder = qEnvironmentVariable("XDG_DATA_HOME");
    if (places.userDataFolder.isEmpty())
        places.userDataFolder = QDir::homePath() + QStringLiteral("/.local/share");
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    places.systemDataFolders = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return places;
}

std::optional<QString> XdgDesktopRecords::protocolHandlerEntry() {
    const auto handler = runQuery(places_.queryTool, {QStringLiteral("query"), QStringLiteral("default"),
                                                      QStringLiteral("x-scheme-handler/prenolite")});
    // With no handler set the output is empty, which fails the id pattern and also ends here.
    if (!handler || !isDesktopEntryId(*handler)) return std::nullopt;
    return readEntry(QStringList{places_.userDataFolder} + places_.systemDataFolders, *handler);
}

std::optional<QString> XdgDesktopRecords::uninstallEntry(Scope scope) {
    const QStringList folders =
        scope == Scope::user ? QStringList{places_.userDataFolder} : places_.systemDataFolders;
    return readEntry(folders, uninstallId_ + QStringLiteral(".desktop"));
}

std::optional<QString> XdgDesktopRecords::readEntry(const QStringList& dataFolders,
                                                    const QString& entryId) const {
    if (!isDesktopEntryId(entryId)) return std::nullopt;
    for (const QString& folder : dataFolders) {
        // A relative folder would be resolved against the process's working directory.
        if (!QDir::isAbsolutePath(folder)) continue;
        QFile file(QDir(folder).filePath(QStringLiteral("applications/") + entryId));
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (file.size() > kMaxEntryBytes) continue;
        // The bounded read keeps the limit even if the file grows after the size check.
        return QString::fromUtf8(file.read(kMaxEntryBytes));
    }
    return std::nullopt;
}

}  // namespace kavro
