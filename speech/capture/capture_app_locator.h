#pragma once

#include <QString>
#include <optional>

namespace kavro {

// The name of the capture program's executable in its install folder.
inline const QString kCaptureAppFileName = QStringLiteral("Prenolite");

// The desktop's records of installed programs, asked the two questions the search needs.
class DesktopRecords {
public:
    enum class Scope { user, system };
    virtual ~DesktopRecords() = default;
    // The desktop entry that handles the capture program's URL scheme, as text; none when there is
    // none or the query tool cannot run.
    virtual std::optional<QString> protocolHandlerEntry() = 0;
    // The capture program's own desktop entry (named by its uninstall id) in that scope, as text.
    virtual std::optional<QString> uninstallEntry(Scope scope) = 0;
};

// Where installed copies usually live: the user's data folder and the system's program folder.
struct CaptureSearchPlaces {
    std::optional<QString> userDataFolder;  // $XDG_DATA_HOME, or ~/.local/share
    std::optional<QString> programsFolder;  // /opt
};

// The places for this process's environment.
CaptureSearchPlaces captureSearchPlacesFromEnvironment();

// The default folder candidates, in the order they are tried.
QStringList captureAppCandidates(const CaptureSearchPlaces& places);

// The program named by the first quoted path of a handler entry's Exec line: only an absolute path
// whose file name is the capture program's counts, returned cleaned.
std::optional<QString> captureAppPathFromRegistry(const QString& entryText);

// The install folder recorded in a desktop entry's Path line, trimmed; none unless absolute.
std::optional<QString> installLocationFromEntry(const QString& entryText);

// The handler's program, else the first default folder that holds it, else the user's then the
// system's recorded install folder. Only existing files count.
std::optional<QString> findCaptureApp(DesktopRecords& records, const CaptureSearchPlaces& places);

}  // namespace kavro
