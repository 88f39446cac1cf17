#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "workspace/mediabin/media_bin_menus.h"

namespace kavro {

// What the media bin asks of the editor screen around it: its dialogs, pickers, menus and snack bar.
// Each call is modal: it returns once the user has answered.
class MediaBinHost {
public:
    virtual ~MediaBinHost() = default;

    // The text prompt with `initial` selected: the trimmed text, or none when cancelled or empty.
    virtual std::optional<QString> askTextInput(const QString& title, const QString& initial) = 0;
    // "Retirer le média ?": true when the user confirms removing the item and its `clipCount` clips.
    virtual bool confirmRemoveMedia(std::size_t clipCount) = 0;
    // Open-file dialog filtered on the extensions; none when cancelled.
    virtual std::optional<QStringList> pickMediaFiles(const QStringList& extensions, bool several) = 0;
    // The chosen entry's value, or none; opened at the global position.
    virtual std::optional<QString> showPopupMenuAt(const std::vector<MediaMenuEntry>& entries,
                                                   QPoint globalPosition) = 0;
    // A transient message (4 s) of the editor screen.
    virtual void showEditorSnackBar(const QString& message) = 0;
};

}  // namespace kavro
