/*
 * Builds the editor's title bar and keeps it fitted to its width and to the controller's state. A
 * controller change goes through rebuild, which refreshes the save buttons and the title. A resize
 * first fixes the title's width and then decides which row holds the toolbar, in that order
 * because the decision counts the title's width.
 */
#include "workspace/editor_screen/editor_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/theme/theme_colours.h"
#include "workspace/editor/editor_controller.h"

namespace kavro {
namespace {

// The toolbar's place: it takes its full width when there is room, and never asks for a minimum,
// so the bar can move it to a row of its own before it would widen the window.
class ToolbarHost : public QWidget {
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }
};

}  // namespace

EditorHeader::EditorHeader(EditorController& controller, EditorHeaderActions actions, QWidget* parent)
    : QWidget(parent), controller_(controller), actions_(std::move(actions)) {
    setObjectName("editorHeader");
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("#editorHeader { background: %1; border-bottom: 1px solid %2; }")
                      .arg(kHeaderBarColour.name(), kPanelBorderColour.name()));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 6, 8, 6);
    rows->setSpacing(4);
    titleRow_ = new QHBoxLayout;
    toolbarRow_ = new QHBoxLayout;
    rows->addLayout(titleRow_);
    rows->addLayout(toolbarRow_);
    QHBoxLayout* row = titleRow_;

    leaveButton_ = new QPushButton(this);
    leaveButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    leaveButton_->setToolTip("Projets récents");
    leaveButton_->setFlat(true);
    connect(leaveButton_, &QPushButton::clicked, this, [this] {
        if (actions_.leave) actions_.leave();
    });
    row->addWidget(leaveButton_);

    title_ = new QLabel(this);
    title_->setObjectName("projectTitle");
    QFont font = title_->font();
    font.setPointSize(13);
    title_->setFont(font);
    row->addWidget(title_);

    toolbarHost_ = new ToolbarHost(this);
    toolbarArea_ = new QHBoxLayout(toolbarHost_);
    toolbarArea_->setContentsMargins(0, 0, 0, 0);
    row->addWidget(toolbarHost_);
    row->addStretch(1);

    saveAsButton_ = new QPushButton("Enregistrer sous… (Ctrl+Maj+S)", this);
    connect(saveAsButton_, &QPushButton::clicked, this, [this] {
        if (actions_.saveAs) actions_.saveAs();
    });
    row->addWidget(saveAsButton_);
    saveButton_ = new QPushButton("Enregistrer", this);
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        // The callback is copied into the lambda, so it does not reach back into this header when
        // the save ends.
        controller_.session().startOrJoinCloudSave([saved = actions_.saved] {
            if (saved) saved();
        });
    });
    row->addWidget(saveButton_);

    onEditorChange(controller_, this, [this] { rebuild(); });
    rebuild();
}

QString EditorHeader::shownTitle() const { return title_->text(); }

void EditorHeader::rebuild() {
    const bool editable = controller_.isEditingAllowed();
    saveAsButton_->setEnabled(editable);
    saveButton_->setEnabled(editable);
    elideTitle();
}

void EditorHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elideTitle();
    placeToolbar();
}

// Read from the layout itself, since indexOf gives -1 for a widget that is not in the row; there
// is no separate flag to keep in step.
bool EditorHeader::toolbarOnSecondRow() const { return toolbarRow_->indexOf(toolbarHost_) >= 0; }

void EditorHeader::placeToolbar() {
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, titleRow_->spacing());
    // The sum uses size hints, not current widths, so it comes out the same whichever row the
    // toolbar is in and the bar does not flip back and forth. Five gaps separate the six items of
    // the full row, the stretch included. With margins of 16, hints of 30, 400, 200 and 100, a
    // title of 140 and a spacing of 6, one row needs 916, so a width of 915 moves the toolbar
    // down.
    const int oneRow = margins.left() + margins.right() + leaveButton_->sizeHint().width() + title_->width() +
                       toolbarHost_->sizeHint().width() + saveAsButton_->sizeHint().width() +
                       saveButton_->sizeHint().width() + 5 * spacing;
    const bool second = width() < oneRow;
    // Nothing is taken out of a layout and put back unless the row really changes.
    if (second == toolbarOnSecondRow()) return;
    if (second) {
        titleRow_->removeWidget(toolbarHost_);
        toolbarRow_->addWidget(toolbarHost_);
    } else {
        toolbarRow_->removeWidget(toolbarHost_);
        // Placed by the title's position, not appended, because the stretch and the save buttons
        // must stay to its right.
        titleRow_->insertWidget(titleRow_->indexOf(title_) + 1, toolbarHost_);
    }
}

void EditorHeader::elideTitle() {
    // The 140 limit takes over from a width of 400 on; a bar 300 wide leaves the title 105. The
    // tooltip keeps the full name when the label shows it cut.
    const int room = std::min(140, static_cast<int>(width() * 0.35));
    title_->setFixedWidth(room);
    title_->setText(title_->fontMetrics().elidedText(controller_.session().name(), Qt::ElideRight, room));
    title_->setToolTip(controller_.session().name());
}

}  // namespace kavro
