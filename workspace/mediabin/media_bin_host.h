#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "workspace/mediabin/media_bin_menus.h"

namespace kavro {

// What the media bin asks of the editor screen around it: its dialogs, pickers, menus and snack bar.
// Each call is modal; all but the text prompt return once the user has answered.
class MediaBinHost {
public:
    using TextAnswer = std::function<void(std::optional<QString> text)>;

    virtual ~MediaBinHost() = default;

    // The text prompt with `initial` selected; `answer` gets the trimmed text, or none when
    // cancelled, possibly after the call has returned.
    virtual void askTextInput(const QString& title, const QString& initial, TextAnswer answer) = 0;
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
