#pragma once

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>

#include "workspace/mediabin/media_bin_host.h"

namespace kavro {

// The text of "Retirer le média ?" for that many clips.
QString removeMediaQuestion(std::size_t clipCount);

// "Retirer le média ?": "Annuler" answers no (rejected), the filled "Retirer du projet" yes (accepted).
QDialog* buildConfirmRemoveMediaDialog(std::size_t clipCount, QWidget* parent);

// A popup menu of those entries, each action carrying its value; dividers where an entry has none.
QMenu* buildMediaPopupMenu(const std::vector<MediaMenuEntry>& entries, QWidget* parent);

// The bin's host on real dialogs over `parent`: the platform's file dialog, a popup menu, the remove
// confirmation, and the text prompt and snack bar the screen gives.
class DialogMediaBinHost : public MediaBinHost {
public:
    using SnackBar = std::function<void(const QString& message)>;
    using TextPrompt =
        std::function<void(QWidget* parent, const QString& title, const QString& initial, TextAnswer answer)>;

    DialogMediaBinHost(QWidget* parent, SnackBar snackBar, TextPrompt prompt);

    void askTextInput(const QString& title, const QString& initial, TextAnswer answer) override;
    bool confirmRemoveMedia(std::size_t clipCount) override;
    std::optional<QStringList> pickMediaFiles(const QStringList& extensions, bool several) override;
    std::optional<QString> showPopupMenuAt(const std::vector<MediaMenuEntry>& entries,
                                           QPoint globalPosition) override;
    void showEditorSnackBar(const QString& message) override;

private:
    QPointer<QWidget> parent_;
    SnackBar snackBar_;
    TextPrompt prompt_;
};

// The file dialog's filter over those extensions, in their order: "Médias (*.mp4 *.mov …)".
QString mediaFileFilter(const QStringList& extensions);

}  // namespace kavro
