#include "workspace/editor_screen/editor_workspace_view.h"

#include <QVBoxLayout>

#include "workspace/editor_screen/editor_layout_widget.h"
#include "workspace/editor_screen/editor_status_line.h"
#include "workspace/editor_screen/panel_frame.h"

namespace kavro {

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
      exportStrip_(new ExportStrip) {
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
    columnLayout->addWidget(exportStrip_);
    page->addWidget(wrapColumn ? wrapColumn(column) : column, 1);
}

void EditorWorkspaceView::setExportState(const ExportStatus& state) {
    exportStrip_->setState(state);
    statusLine_->setExportProgress(state.progress);
}

}  // namespace kavro
