#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "document/timeline_document.h"

namespace kavro {

// One entry of a bin popup menu; an entry without a value is a divider.
struct MediaMenuEntry {
    std::optional<QString> value;
    QString label;
    bool enabled = true;

    bool operator==(const MediaMenuEntry&) const = default;
};

// The item menu's commands. The "!" keeps them apart from folder ids, its other values (and from
// the empty text, which moves the item to the root).
inline const QString kRelinkChoice = QStringLiteral("!relink");
inline const QString kRenameChoice = QStringLiteral("!rename");
inline const QString kRemoveChoice = QStringLiteral("!remove");
// The bin background's and the folder row's values.
inline const QString kNewFolderChoice = QStringLiteral("folder");
inline const QString kImportChoice = QStringLiteral("import");
inline const QString kRenameFolderChoice = QStringLiteral("rename");
inline const QString kRemoveFolderChoice = QStringLiteral("remove");

// Relink, rename, remove, a divider, the root, then one entry per folder in document order.
std::vector<MediaMenuEntry> mediaItemMenu(const TimelineDocument& document, bool editingAllowed);
// "Nouveau dossier" and "Importer des médias".
std::vector<MediaMenuEntry> mediaBinMenu(bool editingAllowed);
// "Renommer ici" and "Retirer le dossier, conserver les médias". Enabled only while editing is
// allowed, like the row's options button.
std::vector<MediaMenuEntry> mediaFolderMenu(bool editingAllowed);

}  // namespace kavro
