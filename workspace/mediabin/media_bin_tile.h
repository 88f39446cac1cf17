#pragma once

#include <QLabel>
#include <QPoint>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "document/project_asset.h"
#include "workspace/editor/editor_tools.h"

namespace kavro {

class MediaCache;

// One media item in the bin: in the list view a row with a 48 x 30 preview, the label, the badge
// "À relier" when its file is missing, and the menu button; in the other views a card with the
// preview over a 42-px row of label and menu button. Sound shows its waveform, pictures their
// thumbnail at 0. The tile is a drag source of the item while editing is allowed; a double-click
// places it on the timeline, a secondary click or the menu button opens its menu.
class MediaBinTile : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void()> place;                 // the primary action
        std::function<void(QPoint globalPos)> menu;  // the item's menu at that point
    };

    MediaBinTile(const ProjectAsset& item, std::optional<QString> path, ProjectView view, MediaCache* cache,
                 bool editingAllowed, Callbacks callbacks, QWidget* parent = nullptr);

    const ProjectAsset& item() const { return item_; }
    bool isMissing() const { return missing_; }
    QToolButton* menuButton() const { return menuButton_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makePreview(MediaCache* cache, const std::optional<QString>& path);
    void startDrag();

    ProjectAsset item_;
    bool missing_;
    bool editingAllowed_;
    Callbacks callbacks_;
    QToolButton* menuButton_ = nullptr;
    QPoint pressPosition_;
};

}  // namespace kavro
