/*
 * Lays out the media bin and keeps it in step with the editor. A report from the controller
 * schedules a rebuild, which refreshes the header, takes a snapshot of the state and, if that
 * differs from the last one, fills a new content widget with folder rows and tiles. Their
 * callbacks lead back to the panel, which shows menus through the host and passes edits to the
 * editor. The snapshot must be stored before the content is filled, because the builders read from
 * it.
 */
#include "workspace/mediabin/media_bin_panel.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <algorithm>

#include "document/edit/media_bin_edits.h"
#include "platform/theme/theme_colours.h"
#include "workspace/mediabin/media_bin_actions.h"
#include "workspace/mediabin/media_bin_contents.h"
#include "workspace/mediabin/media_bin_icons.h"
#include "workspace/mediabin/media_bin_menus.h"
#include "workspace/mediabin/media_bin_tile.h"
#include "workspace/mediabin/media_folder_row.h"
#include "workspace/mediabin/media_import.h"
#include "workspace/mediabin/media_tile_grid.h"

namespace kavro {
namespace {

// A style sheet selector writes the namespace separator as two dashes, so kavro--MediaBinPanel
// matches this class. The # selectors match the object names given to the labels below; a name
// changed in one place must change in the other.
QString panelStyle() {
    return QString(
               "kavro--MediaBinPanel { background: %1; }"
               "QLabel#panel-title { color: %2; font-weight: bold; font-size: 12px; }"
               "QLabel#folder-title { color: %2; font-size: 11px; }"
               "QLabel#bin-hint { color: %3; font-size: 10px; }"
               "QLabel#empty-folder { color: %3; font-size: 12px; }"
               "QToolButton { color: %4; border: none; padding: 3px; border-radius: 4px; }"
               "QToolButton:checked { background: %5; }"
               "QToolButton:disabled { color: %6; }"
               "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }"
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %7; border-radius: 4px; min-height: 24px; margin: "
               "1px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
        .arg(kBinColour.name(), kBinTextColour.name(), kBinHintColour.name(), kBinIconColour.name(),
             kBinCheckedColour.name(), kBinDisabledColour.name(), kBinScrollHandleColour.name());
}

QToolButton* iconButton(MediaBinIcon icon, const QString& tooltip) {
    auto* button = new QToolButton;
    button->setIcon(mediaBinIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    return button;
}

struct CardLayout {
    int maxColumnWidth;
    int tileHeight;
};

// Two card sizes: the small one for the mosaic, the large one for thumbnails. The list view does
// not get here, as buildItems returns before asking.
CardLayout cardLayoutOf(ProjectView view) {
    return view == ProjectView::mosaic ? CardLayout{140, 112} : CardLayout{270, 168};
}

}  // namespace

// What the content was built from; an unchanged notification rebuilds nothing.
struct MediaBinPanel::Shown {
    // Held by value: a reference would follow the editor's document, and the comparison could miss
    // the change.
    TimelineDocument document;
    MediaPaths paths;
    ProjectView view;
    QString openFolderId;
    bool editingAllowed;
    std::optional<std::string> renamingFolderId;

    // The comparison covers every field, so anything new that the content depends on belongs in
    // this struct; otherwise a change in it alone would rebuild nothing.
    bool operator==(const Shown&) const = default;
};

MediaBinPanel::MediaBinPanel(EditorController& editor, MediaCache* cache, std::shared_ptr<MediaBinHost> host,
                             QWidget* parent)
    : QWidget(parent), editor_(editor), cache_(cache), host_(std::move(host)) {
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(panelStyle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildFrameHeader());
    column->addWidget(buildFolderHeader());
    auto* hint = new QLabel(
        QStringLiteral("Glissez un média vers une piste ou un dossier. Double-clic : ajouter au montage."));
    hint->setObjectName("bin-hint");
    hint->setWordWrap(true);
    hint->setContentsMargins(10, 0, 10, 4);
    column->addWidget(hint);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_, 1);
    onEditorChange(editor_, this, [this] { scheduleRebuild(); });
    // The first build runs at once, so the panel has its content when the constructor returns. It
    // uses the header's buttons, the title and the scroll area, hence its place after them.
    rebuild();
}

// A rename still open is dropped: its field loses the focus only once the panel is half destroyed,
// and closing the bin is no confirmation of the name.
MediaBinPanel::~MediaBinPanel() {
    for (const auto& row : folderRows_) {
        if (row) row->abandonFolderRename();
    }
}

QWidget* MediaBinPanel::buildFrameHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(10, 6, 6, 2);
    auto* title = new QLabel(QStringLiteral("Projet · Médias"));
    title->setObjectName("panel-title");
    row->addWidget(title, 1);
    newFolderButton_ = iconButton(MediaBinIcon::newFolder, QStringLiteral("Nouveau dossier"));
    importButton_ = iconButton(MediaBinIcon::import, QStringLiteral("Importer vidéos, audio ou images"));
    connect(newFolderButton_, &QToolButton::clicked, this, &MediaBinPanel::createFolder);
    connect(importButton_, &QToolButton::clicked, this, [this] { importMediaAction(editor_, host_); });
    row->addWidget(newFolderButton_);
    row->addWidget(importButton_);
    return header;
}

QWidget* MediaBinPanel::buildFolderHeader() {
    auto* header = new QWidget;
    header->setFixedHeight(36);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(2);
    parentButton_ = iconButton(MediaBinIcon::parentFolder, QStringLiteral("Dossier parent"));
    connect(parentButton_, &QToolButton::clicked, this, [this] { openParentFolder(editor_); });
    row->addWidget(parentButton_);
    title_ = new QLabel;
    title_->setObjectName("folder-title");
    title_->setTextFormat(Qt::PlainText);
    // The ignored width keeps a long title from widening the panel; the label takes what the
    // buttons leave.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title_, 1);
    const std::pair<ProjectView, std::pair<MediaBinIcon, QString>> views[] = {
        {ProjectView::list, {MediaBinIcon::list, QStringLiteral("Liste")}},
        {ProjectView::thumbnails, {MediaBinIcon::thumbnails, QStringLiteral("Miniatures")}},
        {ProjectView::mosaic, {MediaBinIcon::mosaic, QStringLiteral("Mosaïque")}},
    };
    for (const auto& [view, look] : views) {
        QToolButton* button = iconButton(look.first, look.second);
        // A click toggles the button by itself; refreshHeader then sets the check marks from the
        // editor's view, so that one button is checked at a time.
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this,
                [this, view = view] { editor_.updateEditorView(std::nullopt, view, std::nullopt); });
        viewButtons_.emplace_back(view, button);
        row->addWidget(button);
    }
    return header;
}

QToolButton* MediaBinPanel::viewButton(ProjectView view) const {
    for (const auto& [shown, button] : viewButtons_) {
        if (shown == view) return button;
    }
    return nullptr;
}

// Tests isHidden rather than isVisible, so the answer does not depend on the panel itself being on
// screen.
bool MediaBinPanel::showsEmptyFolder() const { return emptyLabel_ && !emptyLabel_->isHidden(); }

// Rebuilding inside a child's own signal (a rename field that finished, a tile's menu) would delete
// the child under its feet, so the content is rebuilt once control is back in the event loop.
void MediaBinPanel::scheduleRebuild() {
    // Reports that arrive while a rebuild is pending share it: three in one turn of the event loop
    // give one timer and one rebuild.
    if (rebuildScheduled_) return;
    rebuildScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is already down if rebuildNow ran in the meantime, and the timer then has
        // nothing left to do.
        if (rebuildScheduled_) rebuild();
    });
}

void MediaBinPanel::rebuildNow() { rebuild(); }

void MediaBinPanel::rebuild() {
    rebuildScheduled_ = false;
    Shown now{editor_.session().document(), editor_.session().mediaPaths(), editor_.projectView(),
              editor_.openFolderId(),       editor_.isEditingAllowed(),     renamingFolderId_};
    // Done before the comparison, so the buttons follow the editor even when the content stays as
    // it is.
    refreshHeader();
    if (shown_ && *shown_ == now) return;
    // Stored before fillContent, which reads the document, the view, the paths and the editing
    // flag from here rather than from the editor.
    shown_ = std::make_unique<Shown>(std::move(now));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fillContent(column);
    // setWidget deletes the widget it replaces on the spot. Taking the old content out first
    // leaves its deletion to deleteLater, so it happens in the event loop and not within this
    // call. On the first build there is no old content.
    if (content_) content_->deleteLater();
    scroll_->takeWidget();
    scroll_->setWidget(content);
    content_ = content;
}

void MediaBinPanel::refreshHeader() {
    const bool allowed = editor_.isEditingAllowed();
    const MediaBinContents contents = mediaBinContents(editor_.session().document(), editor_.openFolderId());
    newFolderButton_->setEnabled(allowed);
    importButton_->setEnabled(allowed);
    // Without an open folder the bin is at the root, and there is no parent to go to.
    parentButton_->setEnabled(contents.openFolder.has_value());
    title_->setText(contents.title());
    for (const auto& [view, button] : viewButtons_) button->setChecked(view == editor_.projectView());
}

void MediaBinPanel::fillContent(QVBoxLayout* column) {
    const MediaBinContents contents = mediaBinContents(shown_->document, shown_->openFolderId);
    // The old rows and tiles still exist at this point, waiting for deletion with their content
    // widget; clearing the lists keeps the accessors and the rename code to the new ones.
    tiles_.clear();
    folderRows_.clear();
    for (const MediaFolder& folder : contents.folders) {
        MediaFolderRow* row = buildFolderRow(folder);
        folderRows_.emplace_back(row);
        column->addWidget(row);
    }
    // Only the media items count: a folder that holds nothing but subfolders shows their rows and
    // the label beneath them.
    if (contents.items.empty()) {
        emptyLabel_ = new QLabel(QStringLiteral("Dossier vide"));
        emptyLabel_->setObjectName("empty-folder");
        emptyLabel_->setAlignment(Qt::AlignCenter);
        column->addWidget(emptyLabel_, 1);
        return;
    }
    emptyLabel_ = nullptr;
    column->addWidget(buildItems(contents.items));
    column->addStretch(1);
}

QWidget* MediaBinPanel::buildItems(const std::vector<ProjectAsset>& items) {
    if (shown_->view == ProjectView::list) {
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(6, 6, 6, 6);
        rows->setSpacing(4);
        for (const ProjectAsset& item : items) rows->addWidget(buildTile(item));
        return list;
    }
    const CardLayout layout = cardLayoutOf(shown_->view);
    auto* grid = new MediaTileGrid(layout.maxColumnWidth, layout.tileHeight);
    for (const ProjectAsset& item : items) grid->addTile(buildTile(item));
    return grid;
}

MediaBinTile* MediaBinPanel::buildTile(const ProjectAsset& item) {
    // The item is copied into both callbacks, because the reference points into the contents local
    // to fillContent, which are gone by the time the user clicks.
    MediaBinTile::Callbacks callbacks{[this, item] { placeBinItemOnTimeline(editor_, item); },
                                      [this, item](QPoint globalPos) { showItemMenu(item, globalPos); }};
    auto* tile = new MediaBinTile(item, mediaFileOf(shown_->paths, item), shown_->view, cache_,
                                  shown_->editingAllowed, std::move(callbacks));
    tiles_.emplace_back(tile);
    return tile;
}

MediaFolderRow* MediaBinPanel::buildFolderRow(const MediaFolder& folder) {
    // A copy of the id for the callbacks, which outlive the contents the folder comes from.
    const std::string id = folder.id;
    MediaFolderRow::Callbacks callbacks{[this, id] { openMediaFolder(editor_, id); },
                                        [this, id](QPoint globalPos) { showFolderMenu(id, globalPos); },
                                        [this, id](const std::string& itemId) {
                                            moveAssetToFolder(editor_, itemId, QString::fromStdString(id));
                                        },
                                        [this, id](const QString& name) { finishFolderRename(id, name); }};
    // The row starts in rename mode if its folder is the one being renamed, so a rebuild does not
    // end the rename. With no rename under way the comparison is false for each folder.
    return new MediaFolderRow(folder, shown_->editingAllowed, renamingFolderId_ == id, std::move(callbacks));
}

// The menus are modal: by the time a choice comes back the content may have been rebuilt (the
// rebuild runs in the menu's own event loop, deleting the tile or row that asked, with its copy of
// the item), so choices go by id, and one for an item or folder that has left the document is
// dropped.
void MediaBinPanel::showItemMenu(ProjectAsset item, QPoint globalPos) {
    const auto chosen = host_->showPopupMenuAt(
        mediaItemMenu(editor_.session().document(), editor_.isEditingAllowed()), globalPos);
    // Looks the item up in the document as it is now, not as it was when the menu opened.
    if (chosen && findById(editor_.session().document().assets(), item.id)) {
        handleMediaItemMenuChoice(editor_, host_, item, *chosen);
    }
}

void MediaBinPanel::showFolderMenu(std::string folderId, QPoint globalPos) {
    const auto chosen = host_->showPopupMenuAt(mediaFolderMenu(editor_.isEditingAllowed()), globalPos);
    const auto& folders = editor_.session().document().folders();
    // Covers both a cancelled menu and a folder that was removed while the menu was open.
    if (!chosen || std::none_of(folders.begin(), folders.end(), matchesId(folderId))) return;
    if (*chosen == kRenameFolderChoice) {
        // Remembered as well as started on the row below: if a rebuild replaces that row, the new
        // one reads this id and opens in rename mode too.
        renamingFolderId_ = folderId;
        for (const auto& row : folderRows_) {
            if (row && row->folder().id == folderId) row->startFolderRename();
        }
    } else {
        // The folder menu has two values, so whatever is not the rename is the removal. A third
        // entry in mediaFolderMenu would need its own test here, or choosing it would remove the
        // folder.
        removeMediaFolderFromBin(editor_, folderId);
    }
}

void MediaBinPanel::finishFolderRename(const std::string& folderId, const QString& name) {
    // The rename mode ends whether or not the name is taken; otherwise the next rebuild would open
    // the field again.
    renamingFolderId_.reset();
    const std::string text = name.toStdString();
    if (renamesMediaFolder(editor_.session().document(), folderId, text)) {
        // The id and text are captured by value, and the command works on the document it is
        // handed rather than on one captured here.
        editor_.applyEditCommand([folderId, text](const TimelineDocument& current) {
            return renameMediaFolder(current, folderId, text);
        });
    }
    scheduleRebuild();
}

void MediaBinPanel::createFolder() {
    if (const auto created = createMediaFolderInBin(editor_)) {
        // A rebuild scheduled by the edit itself runs only after this handler, so it already finds
        // the id and builds the new row in rename mode.
        renamingFolderId_ = *created;
        scheduleRebuild();
    }
}

void MediaBinPanel::contextMenuEvent(QContextMenuEvent* event) {
    // Over the headers and the hint the event gets the default handling; the bin's menu belongs to
    // the scrolling area.
    if (!scroll_->geometry().contains(event->pos())) return QWidget::contextMenuEvent(event);
    event->accept();
    const auto chosen = host_->showPopupMenuAt(mediaBinMenu(editor_.isEditingAllowed()), event->globalPos());
    // A cancelled menu gives no value, which equals neither choice, so nothing happens.
    if (chosen == kNewFolderChoice) {
        createFolder();
    } else if (chosen == kImportChoice) {
        importMediaAction(editor_, host_);
    }
}

}  // namespace kavro
