/*
 * Builds the bin's popup menus as plain lists of value, label and enabled flag, without opening a
 * menu or touching the document.
 */
#include "workspace/mediabin/media_bin_menus.h"

namespace kavro {

std::vector<MediaMenuEntry> mediaItemMenu(const TimelineDocument& document, bool editingAllowed) {
    // Relinking stays enabled when editing is not allowed. The divider has no value at all while
    // the root entry has an empty one, so a test of the choice must tell the two apart.
    std::vector<MediaMenuEntry> entries{
        {kRelinkChoice, QStringLiteral("Relier le média"), true},
        {kRenameChoice, QStringLiteral("Renommer"), editingAllowed},
        {kRemoveChoice, QStringLiteral("Retirer du projet"), editingAllowed},
        {std::nullopt, QString(), false},
        {QString(), QStringLiteral("Déplacer à la racine"), editingAllowed},
    };
    for (const MediaFolder& folder : document.folders()) {
        // The id is the value, so two folders with the same label remain distinct choices.
        entries.push_back({QString::fromStdString(folder.id),
                           QStringLiteral("Dossier : ") + QString::fromStdString(folder.label),
                           editingAllowed});
    }
    return entries;
}

std::vector<MediaMenuEntry> mediaBinMenu(bool editingAllowed) {
    return {{kNewFolderChoice, QStringLiteral("Nouveau dossier"), editingAllowed},
            {kImportChoice, QStringLiteral("Importer des médias"), editingAllowed}};
}

std::vector<MediaMenuEntry> mediaFolderMenu(bool editingAllowed) {
    return {
        {kRenameFolderChoice, QStringLiteral("Renommer ici"), editingAllowed},
        {kRemoveFolderChoice, QStringLiteral("Retirer le dossier, conserver les médias"), editingAllowed}};
}

}  // namespace kavro
