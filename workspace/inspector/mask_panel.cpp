/*
 * Builds the controls one mask kind needs and turns each user change into an edit of the whole
 * clip. The constructor alone decides which optional controls exist; refresh only updates them, so
 * a clip whose mask kind differs needs a new panel. Edits start from clip_, the copy that refresh
 * stored last.
 */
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
    : QWidget(parent), editor_(editor), clip_(clip), status_(new QLabel), remove_(new QToolButton) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sectionHeading("MASQUE"));
    auto* row = new QHBoxLayout;
    status_->setFont(inspectorFont(11));
    row->addWidget(status_, 1);
    remove_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    remove_->setToolTip("Retirer le masque");
    // A default ClipMask replaces the whole mask, so its inversion and radius are dropped along
    // with its shape.
    connect(remove_, &QToolButton::clicked, this, [this] { applyMask(ClipMask{}); });
    row->addWidget(remove_);
    column->addLayout(row);
    if (clip.mask.kind != "none") {
        invert_ = new QCheckBox("Inverser le masque");
        // clicked comes from the user's action and not from setChecked, so refresh can set the box
        // without causing an edit.
        connect(invert_, &QCheckBox::clicked, this,
                [this](bool inverted) { applyMask(copyMaskWith(clip_.mask, {.inverted = inverted})); });
        column->addWidget(invert_);
    }
    if (clip.mask.kind == "rounded") {
        // The empty settings last only until the refresh at the end of this constructor.
        rounding_ = new NumericPropertyField({});
        column->addWidget(rounding_);
    }
    refresh(clip, editable);
}

void MaskPanel::applyMask(const ClipMask& mask) {
    editor_.applyThroughEditor(copyClipWith(clip_, {.mask = mask}));
}

void MaskPanel::refresh(const TimelineClip& clip, bool editable) {
    clip_ = clip;
    status_->setText(QString::fromStdString(maskStatusText(clip.mask)));
    remove_->setEnabled(editable && clip.mask.kind != "none");
    if (invert_) {
        invert_->setChecked(clip.mask.inverted);
        invert_->setEnabled(editable);
    }
    // The callback reads clip_ when it runs, so a new radius joins the mask as last refreshed.
    if (rounding_)
        rounding_->updateSettings({
            .label = "Arrondi",
            .value = clip.mask.radius,
            .minimum = 0,
            .maximum = 0.5,
            .enabled = editable,
            .onChange = [this](double radius) { applyMask(copyMaskWith(clip_.mask, {.radius = radius})); },
        });
}

}  // namespace kavro
