#pragma once

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "workspace/editor/editor_controller.h"
#include "workspace/mediabin/media_bin_host.h"

namespace kavro {

class MediaCache;
class MediaBinTile;
class MediaFolderRow;

// The media bin ("Projet · Médias"): the folders and media items of the open folder in the editor's
// view (list, thumbnails or mosaic), with buttons to go to the parent folder, switch views, create a
// folder and import. Everything it shows comes from the editor controller, and it is rebuilt (once
// per turn of the event loop) when the controller reports a change; every change it makes goes
// through the editor's gate.
class MediaBinPanel : public QWidget {
    Q_OBJECT

public:
    // The cache must outlive the panel; without one the tiles show no pictures.
    MediaBinPanel(EditorController& editor, MediaCache* cache, std::shared_ptr<MediaBinHost> host,
                  QWidget* parent = nullptr);
    ~MediaBinPanel() override;

    // The header's and the bin menu's "Nouveau dossier": the new folder opens in rename mode.
    void createFolder();
    // Builds the content now rather than on the next turn of the event loop.
    void rebuildNow();

    const std::vector<QPointer<MediaBinTile>>& tiles() const { return tiles_; }
    const std::vector<QPointer<MediaFolderRow>>& folderRows() const { return folderRows_; }
    QString title() const { return title_->text(); }
    bool showsEmptyFolder() const;
    QToolButton* parentButton() const { return parentButton_; }
    QToolButton* newFolderButton() const { return newFolderButton_; }
    QToolButton* importButton() const { return importButton_; }
    QToolButton* viewButton(ProjectView view) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Shown;

    QWidget* buildFrameHeader();
    QWidget* buildFolderHeader();
    void scheduleRebuild();
    void rebuild();
    void fillContent(QVBoxLayout* column);
    QWidget* buildItems(const std::vector<ProjectAsset>& items);
    MediaBinTile* buildTile(const ProjectAsset& item);
    MediaFolderRow* buildFolderRow(const MediaFolder& folder);
    // By value: the tile or row that asks is rebuilt away while the menu is open.
    void showItemMenu(ProjectAsset item, QPoint globalPos);
    void showFolderMenu(std::string folderId, QPoint globalPos);
    void finishFolderRename(const std::string& folderId, const QString& name);
    void refreshHeader();

    EditorController& editor_;
    MediaCache* cache_;
    std::shared_ptr<MediaBinHost> host_;
    std::optional<std::string> renamingFolderId_;
    std::unique_ptr<Shown> shown_;
    bool rebuildScheduled_ = false;
    QToolButton* newFolderButton_ = nullptr;
    QToolButton* importButton_ = nullptr;
    QToolButton* parentButton_ = nullptr;
    std::vector<std::pair<ProjectView, QToolButton*>> viewButtons_;
    QLabel* title_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<QLabel> emptyLabel_;
    std::vector<QPointer<MediaBinTile>> tiles_;
    std::vector<QPointer<MediaFolderRow>> folderRows_;
};

}  // namespace kavro
