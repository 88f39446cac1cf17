/*
 * Places the workspace panels and splitters at the rectangles that computeEditorLayout gives,
 * again after each resize or splitter drag. In the narrow layout a side panel can be lent to a
 * bottom sheet. A panel's parent tells who holds it: while it is not this widget, the layout
 * leaves the panel alone, and takeBack restores the parent and lays everything out again.
 */
#include "workspace/editor_screen/editor_layout_widget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "workspace/editor_screen/panel_sheet.h"
#include "workspace/editor_screen/panel_splitter.h"

namespace kavro {

EditorLayoutWidget::EditorLayoutWidget(Panels panels, QWidget* parent)
    : QWidget(parent),
      panels_(panels),
      leftSplitter_(new PanelSplitter(Qt::Horizontal, this)),
      rightSplitter_(new PanelSplitter(Qt::Horizontal, this)),
      rowSplitter_(new PanelSplitter(Qt::Vertical, this)),
      buttonRow_(new QWidget(this)) {
    // All four panels must be non-null. Reparenting also hides a widget, so they stay hidden until
    // applyLayout shows them.
    for (QWidget* panel : {panels_.inspector, panels_.monitor, panels_.mediaBin, panels_.timeline})
        panel->setParent(this);
    leftSplitter_->setObjectName("leftSplitter");
    rightSplitter_->setObjectName("rightSplitter");
    rowSplitter_->setObjectName("rowSplitter");
    connect(leftSplitter_, &PanelSplitter::dragged, this,
            [this](double dx) { setSizes(dragLeftSplitter(sizes_, dx)); });
    connect(rightSplitter_, &PanelSplitter::dragged, this,
            [this](double dx) { setSizes(dragRightSplitter(sizes_, dx)); });
    connect(rowSplitter_, &PanelSplitter::dragged, this,
            [this](double dy) { setSizes(dragRowSplitter(sizes_, dy)); });

    auto* row = new QHBoxLayout(buttonRow_);
    row->setContentsMargins(0, 0, 0, 0);
    inspectorButton_ = sheetButton("Paramètres", panels_.inspector);
    mediaBinButton_ = sheetButton("Projet", panels_.mediaBin);
    row->addWidget(inspectorButton_, 1);
    row->addWidget(mediaBinButton_, 1);
    applyLayout();
}

QPushButton* EditorLayoutWidget::sheetButton(const QString& label, QWidget* panel) {
    auto* button = new QPushButton(label, buttonRow_);
    button->setMinimumHeight(kNarrowButtonRowHeight);
    button->setIconSize(QSize(17, 17));
    button->setIcon(style()->standardIcon(panel == panels_.inspector ? QStyle::SP_FileDialogDetailedView
                                                                     : QStyle::SP_DirIcon));
    button->setStyleSheet("padding: 0 8px;");
    connect(button, &QPushButton::clicked, this, [this, panel] { openPanelSheet(panel); });
    return button;
}

void EditorLayoutWidget::openPanelSheet(QWidget* panel) {
    // One sheet at a time, and only for a panel that this widget holds at the moment.
    if (sheet_ || panel->parentWidget() != this) return;
    sheet_ = PanelSheet::openOver(window(), panel, [this](QWidget* lent) { takeBack(lent); });
}

void EditorLayoutWidget::takeBack(QWidget* panel) {
    // The parent comes first: applyLayout skips an inspector or media bin that is not a child of
    // this widget, and the panel would stay hidden.
    panel->setParent(this);
    applyLayout();
}

void EditorLayoutWidget::setSizes(const EditorLayoutSizes& sizes) {
    // A drag that pushes against the end of a splitter's range gives equal sizes and costs no new
    // layout.
    if (sizes == sizes_) return;
    sizes_ = sizes;
    applyLayout();
}

void EditorLayoutWidget::resizeEvent(QResizeEvent*) { applyLayout(); }

void EditorLayoutWidget::applyLayout() {
    layout_ = computeEditorLayout(size(), sizes_);
    const auto place = [](QWidget* widget, const QRectF& box, bool shown) {
        if (!widget) return;
        widget->setVisible(shown);
        // A hidden widget keeps its last geometry, as its rectangle in the layout is empty.
        if (shown) widget->setGeometry(box.toRect());
    };
    const bool wide = layout_.wide;
    const auto ownsPanel = [this](QWidget* panel) { return panel->parentWidget() == this; };
    place(panels_.monitor, layout_.monitor, true);
    place(panels_.timeline, layout_.timeline, true);
    // A lent panel belongs to the sheet for now; hiding or moving it here would disturb what the
    // sheet shows.
    if (ownsPanel(panels_.inspector)) place(panels_.inspector, layout_.inspector, wide);
    if (ownsPanel(panels_.mediaBin)) place(panels_.mediaBin, layout_.mediaBin, wide);
    place(leftSplitter_, layout_.leftSplitter, wide);
    place(rightSplitter_, layout_.rightSplitter, wide);
    place(rowSplitter_, layout_.rowSplitter, wide);
    place(buttonRow_, layout_.buttonRow, !wide);
    // Done last: when the sheet hands its panel back, takeBack runs applyLayout again from inside
    // this call, and no later step of the outer pass may undo that placement.
    if (wide && sheet_) sheet_->closeSheet();
}

}  // namespace kavro
