#include "workspace/editor_screen/editor_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "workspace/editor/editor_controller.h"

namespace kavro {

EditorHeader::EditorHeader(EditorController& controller, EditorHeaderActions actions, QWidget* parent)
    : QWidget(parent), controller_(controller), actions_(std::move(actions)) {
    setObjectName("editorHeader");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#editorHeader { background: #0E1420; border-bottom: 1px solid #1E2A3A; }");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);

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

    toolbarArea_ = new QHBoxLayout;
    row->addLayout(toolbarArea_);
    row->addStretch(1);

    saveAsButton_ = new QPushButton("Enregistrer sous… (Ctrl+Maj+S)", this);
    connect(saveAsButton_, &QPushButton::clicked, this, [this] {
        if (actions_.saveAs) actions_.saveAs();
    });
    row->addWidget(saveAsButton_);
    saveButton_ = new QPushButton("Enregistrer", this);
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { controller_.session().runScheduledCloudSave(); });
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
}

void EditorHeader::elideTitle() {
    const int room = std::min(140, static_cast<int>(width() * 0.35));
    title_->setFixedWidth(room);
    title_->setText(title_->fontMetrics().elidedText(controller_.session().name(), Qt::ElideRight, room));
    title_->setToolTip(controller_.session().name());
}

}  // namespace kavro
