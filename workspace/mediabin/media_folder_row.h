#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

#include "document/media_folder.h"

namespace kavro {

// One folder of the open folder: its icon and label, or the field that renames it in place, and its
// options button. A click opens it; a media item dragged from the bin drops into it while editing is
// allowed. Submitting the field or leaving it ends the rename.
class MediaFolderRow : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void()> open;
        std::function<void(QPoint globalPos)> menu;                  // the folder menu at that point
        std::function<void(const std::string& itemId)> itemDropped;  // a bin item dropped on the row
        std::function<void(const QString& name)> renamed;            // the rename ended with this text
    };

    MediaFolderRow(const MediaFolder& folder, bool editingAllowed, bool renaming, Callbacks callbacks,
                   QWidget* parent = nullptr);

    const MediaFolder& folder() const { return folder_; }
    bool isRenaming() const { return renaming_; }
    bool isHighlighted() const { return highlighted_; }
    QLineEdit* renameField() const { return field_; }
    QToolButton* optionsButton() const { return options_; }

    // Shows the field with the whole name selected, once the row is on screen.
    void startFolderRename();
    // Hands the field's text to `renamed` and shows the label again; only while renaming.
    void commitFolderRename();
    // Ends renaming without handing the text on, for a row that is going away with its panel.
    void abandonFolderRename() { renaming_ = false; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHighlighted(bool highlighted);

    MediaFolder folder_;
    bool editingAllowed_;
    bool renaming_ = false;
    bool highlighted_ = false;
    Callbacks callbacks_;
    QLabel* label_;
    QLineEdit* field_;
    QToolButton* options_;
};

}  // namespace kavro
