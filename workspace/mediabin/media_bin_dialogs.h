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
// confirmation, a plain text prompt, and the snack bar the screen gives.
class DialogMediaBinHost : public MediaBinHost {
public:
    using SnackBar = std::function<void(const QString& message)>;

    DialogMediaBinHost(QWidget* parent, SnackBar snackBar);

    std::optional<QString> askTextInput(const QString& title, const QString& initial) override;
    bool confirmRemoveMedia(std::size_t clipCount) override;
    std::optional<QStringList> pickMediaFiles(const QStringList& extensions, bool several) override;
    std::optional<QString> showPopupMenuAt(const std::vector<MediaMenuEntry>& entries,
                                           QPoint globalPosition) override;
    void showEditorSnackBar(const QString& message) override;

private:
    QPointer<QWidget> parent_;
    SnackBar snackBar_;
};

// The file dialog's filter over those extensions, in their order: "Médias (*.mp4 *.mov …)".
QString mediaFileFilter(const QStringList& extensions);

}  // namespace kavro
