/*
 * Builds the editor screen's widget tree and keeps the floating export card in place. The header
 * sits above a column of status line and panel layout, while the card is a child of the monitor
 * panel outside any layout, so its geometry is computed by hand. That happens whenever the export
 * state is set and whenever the monitor is resized.
 */
#include "workspace/editor_screen/editor_workspace_view.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "workspace/editor_screen/editor_layout_widget.h"
#include "workspace/editor_screen/editor_status_line.h"
#include "workspace/editor_screen/panel_frame.h"

namespace kavro {

// Members are initialised in the order the class declares them: the four panels have to come
// before the layout widget that takes them and the card that has the monitor as its parent.
EditorWorkspaceView::EditorWorkspaceView(EditorController& controller, EditorHeaderActions actions,
                                         std::function<void()> cancelExport, const WrapColumn& wrapColumn,
                                         QWidget* parent)
    : QWidget(parent),
      header_(new EditorHeader(controller, std::move(actions))),
      statusLine_(new EditorStatusLine(controller, std::move(cancelExport))),
      inspector_(new PanelFrame("Effets et paramètres")),
      monitor_(new PanelFrame("Moniteur")),
      mediaBin_(new PanelFrame("Projet")),
      timeline_(new PanelFrame("Timeline")),
      layout_(new EditorLayoutWidget({inspector_, monitor_, mediaBin_, timeline_})),
      exportPanel_(new ExportStatusPanel(monitor_)) {
    setObjectName("editorWorkspaceView");
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header_);

    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(statusLine_);
    columnLayout->addWidget(layout_, 1);
    // The wrapper has to return a widget that contains the column, as only the returned widget
    // joins the page.
    page->addWidget(wrapColumn ? wrapColumn(column) : column, 1);
    exportPanel_->setObjectName("exportStatusPanel");
    exportPanel_->setAutoFillBackground(true);  // a card over the picture, not see-through
    monitor_->installEventFilter(this);
}

void EditorWorkspaceView::setExportState(const ExportStatus& state, const ExportTimeReading& times) {
    exportPanel_->setStatus(state, times);
    statusLine_->setExportProgress(state.progress);
    // A new status can change the height the card asks for, so it is placed again after the panel
    // has been updated.
    placeExportPanel();
}

bool EditorWorkspaceView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == monitor_ && event->type() == QEvent::Resize) placeExportPanel();
    return QWidget::eventFilter(watched, event);
}

void EditorWorkspaceView::placeExportPanel() {
    constexpr int kMargin = 12;
    // The card takes the monitor's width less both margins, held between 160 and 380: a monitor
    // 300 wide gives 276, one 1000 wide gives 380 with the left edge at 608.
    const int width = std::min(380, std::max(160, monitor_->width() - 2 * kMargin));
    const int height = exportPanel_->heightForWidth(width) > 0 ? exportPanel_->heightForWidth(width)
                                                               : exportPanel_->sizeHint().height();
    // At the top right, under the frame's title, where it leaves the transport row free.
    constexpr int kTitleRow = 28;
    // The height is cut to what remains below the title row and above the bottom margin, so a
    // monitor 200 high allows at most 160; the inner bound stops it going negative.
    exportPanel_->setGeometry(monitor_->width() - width - kMargin, kTitleRow, width,
                              std::min(height, std::max(0, monitor_->height() - kTitleRow - kMargin)));
    exportPanel_->raise();
}

}  // namespace kavro
