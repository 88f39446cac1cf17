#pragma once

#include <QString>
#include <optional>

namespace kavro {

// Error codes of an import result file.
inline constexpr const char* kImportInvalidMedia = "invalid_media";
inline constexpr const char* kImportFailed = "import_failed";
inline constexpr const char* kImportEditorUnavailable = "editor_unavailable";

// Writes one JSON result file per import request id, for the program that asked for the import.
// A result, once written, is never replaced.
class ImportResultWriter {
public:
    // "Molvane/Kavro/ImportResults" in the user's data folder ($XDG_DATA_HOME, else
    // ~/.local/share); empty when the user has no data folder.
    static QString defaultFolder();

    explicit ImportResultWriter(QString folder = defaultFolder());

    // Nothing is written for a missing id or one that is not a version-4 UUID, nor when the
    // folder is unknown. File-system failures are ignored: the import itself goes on.
    void writeImportResult(const std::optional<QString>& requestId,
                           const std::optional<QString>& errorCode) const;

    QString resultPath(const QString& requestId) const;

private:
    QString folder_;
};

}  // namespace kavro
