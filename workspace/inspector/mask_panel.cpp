#include "workspace/inspector/mask_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/mask_status.h"
#include "workspace/inspector/numeric_property_field.h"

namespace kavro {

MaskPanel::MaskPanel(EditorController& editor, const TimelineClip& clip, bool editable, QWidget* parent)
    : QWidget(parent), status_(new QLabel), remove_(new QToolButton) {
    const bool hasMask = clip.mask.kind != "none";
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sectionHeading("MASQUE"));
    auto* row = new QHBoxLayout;
    status_->setText(QString::fromStdString(maskStatusText(clip.mask)));
    status_->setFont(inspectorFont(11));
    row->addWidget(status_, 1);
    remove_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    remove_->setToolTip("Retirer le masque");
    remove_->setEnabled(editable && hasMask);
    connect(remove_, &QToolButton::clicked, this,
            [&editor, clip] { editor.applyThroughEditor(copyClipWith(clip, {.mask = ClipMask{}})); });
    row->addWidget(remove_);
    column->addLayout(row);
    if (!hasMask) return;

    invert_ = new QCheckBox("Inverser le masque");
    invert_->setChecked(clip.mask.inverted);
    invert_->setEnabled(editable);
    connect(invert_, &QCheckBox::clicked, this, [&editor, clip](bool inverted) {
        editor.applyThroughEditor(
            copyClipWith(clip, {.mask = copyMaskWith(clip.mask, {.inverted = inverted})}));
    });
    column->addWidget(invert_);
    if (clip.mask.kind != "rounded") return;
    rounding_ = new NumericPropertyField({
        .label = "Arrondi",
        .value = clip.mask.radius,
        .minimum = 0,
        .maximum = 0.5,
        .enabled = editable,
        .onChange =
            [&editor, clip](double radius) {
                editor.applyThroughEditor(
                    copyClipWith(clip, {.mask = copyMaskWith(clip.mask, {.radius = radius})}));
            },
    });
    column->addWidget(rounding_);
}

}  // namespace kavro
