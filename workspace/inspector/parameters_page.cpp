/*
 * Builds one column of controls suited to the clip's kind, then keeps it current in place. The
 * constructor decides which optional sections exist and leaves the other pointers null, so refresh
 * tests each before using it. Changes made in the fields reach applyClip as a whole changed clip
 * and go on to the editor. The timing fields are the exception to updating in place: refresh swaps
 * them for new ones when their key or the editable flag changes.
 */
#include "workspace/inspector/parameters_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/clip_property_rows.h"
#include "workspace/inspector/clip_text_field.h"
#include "workspace/inspector/clip_timing_fields.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/numeric_property_field.h"
#include "workspace/inspector/two_line_label.h"

namespace kavro {
namespace {

QString titleOf(const TimelineClip& clip) {
    return clip.kind == ClipKind::text ? QStringLiteral("Texte") : QString::fromStdString(clip.label);
}

}  // namespace

ParametersPage::ParametersPage(EditorController& editor, const TimelineClip& clip, bool editable,
                               InspectorActions actions, QWidget* parent)
    : QScrollArea(parent), editor_(editor), clip_(clip), editable_(editable), title_(new TwoLineLabel) {
    setObjectName("parametersPage");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(8, 8, 8, 8);
    column_->setSpacing(4);
    title_->setFont(inspectorFont(11, true));
    title_->setMaximumHeight(2 * title_->fontMetrics().lineSpacing());
    column_->addWidget(title_);
    column_->addSpacing(8);
    // The key is stored with the first timing fields, so the refresh that ends this constructor
    // finds it unchanged and does not build them twice.
    timingKey_ = ClipTimingFields::keyFor(clip);
    timing_ = new ClipTimingFields(clip, editable, [this](const TimelineClip& c) { applyClip(c); });
    column_->addWidget(timing_);

    if (clip.kind == ClipKind::text) {
        textField_ = new ClipTextField(clip, editable, [this](const TimelineClip& c) { applyClip(c); });
        column_->addWidget(textField_);
    }
    // The section reads clip_ and editable_, which the initializer list has already set.
    if (clip.kind != ClipKind::audio) addTransformSection(*column_, actions);
    if (clip.kind == ClipKind::video || clip.kind == ClipKind::audio) {
        // The field is a blank until refresh gives it its label, bounds and callback.
        volume_ = new NumericPropertyField({});
        column_->addWidget(volume_);
    }
    if (clip.kind == ClipKind::text) {
        fontSize_ = new NumericPropertyField({});
        column_->addWidget(fontSize_);
    }
    // The stretch takes up the spare height, which keeps the controls together at the top.
    column_->addStretch(1);
    setWidget(body);
    // The option belongs to the editor and can change without a click on this page, so the toggle
    // follows the option's signal.
    connect(&editor_.viewOptions(), &EditorViewOptions::keyframesShownChanged, this,
            &ParametersPage::refreshKeyframesToggle);
    refresh(clip, editable);
}

void ParametersPage::addTransformSection(QVBoxLayout& column, const InspectorActions& actions) {
    auto* line = new QHBoxLayout;
    // Without a callback for the curves there is no button at all, and curvesButton() returns
    // null.
    if (actions.openAnimationCurves) {
        curvesButton_ = new QPushButton("Courbes d’animation");
        curvesButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        connect(curvesButton_, &QPushButton::clicked, this, actions.openAnimationCurves);
        line->addWidget(curvesButton_, 1);
    }
    // The toggle ignores editable_ because it changes a view option and not the clip.
    keyframesToggle_ = new QToolButton;
    keyframesToggle_->setCheckable(true);
    keyframesToggle_->setText(QStringLiteral("◆"));
    // Using clicked keeps the setChecked call in refreshKeyframesToggle from flipping the option
    // again.
    connect(keyframesToggle_, &QToolButton::clicked, this,
            [this] { editor_.viewOptions().setKeyframesShown(!editor_.viewOptions().keyframesShown()); });
    line->addWidget(keyframesToggle_);
    column.addLayout(line);
    refreshKeyframesToggle();

    rows_ = new ClipPropertyRows(editor_, clip_, editable_);
    column.addWidget(rows_);
    column.addWidget(
        inspectorHint("◇ Image clé à la tête de lecture · glisser dans le moniteur pour transformer."));
}

void ParametersPage::refreshKeyframesToggle() {
    // An audio clip's page has no toggle, yet the constructor connects the option's signal for
    // every kind.
    if (!keyframesToggle_) return;
    const bool shown = editor_.viewOptions().keyframesShown();
    keyframesToggle_->setChecked(shown);
    keyframesToggle_->setToolTip(shown ? "Masquer les images clés" : "Afficher les images clés");
}

bool ParametersPage::shows(const TimelineClip& clip) const {
    return clip.id == clip_.id && clip.kind == clip_.kind;
}

void ParametersPage::applyClip(const TimelineClip& changed) { editor_.applyThroughEditor(changed); }

void ParametersPage::refresh(const TimelineClip& clip, bool editable) {
    // This must be worked out before editable_ is overwritten below, or a change of the flag would
    // go unnoticed.
    const bool timingChanged = ClipTimingFields::keyFor(clip) != timingKey_ || editable != editable_;
    clip_ = clip;
    editable_ = editable;
    title_->setFullText(titleOf(clip));
    if (timingChanged) {
        timingKey_ = ClipTimingFields::keyFor(clip);
        auto* fresh = new ClipTimingFields(clip, editable, [this](const TimelineClip& c) { applyClip(c); });
        // The layout hands back the old item, which is ours to delete.
        delete column_->replaceWidget(timing_, fresh);
        // replaceWidget takes the old fields out of the layout but does not delete them. Deletion
        // is deferred because this refresh can run while those same fields are still applying the
        // edit that caused it.
        timing_->deleteLater();
        timing_ = fresh;
    }
    if (textField_) textField_->setClip(clip, editable);
    if (rows_) rows_->refresh(clip, editable);
    // The callback copies clip_ when it runs, so a volume change keeps whatever other edits the
    // last refresh brought in.
    if (volume_)
        volume_->updateSettings(
            {.label = "Volume",
             .value = clip.volume,
             .minimum = 0,
             .maximum = 1,
             .enabled = editable,
             .onChange = [this](double value) { applyClip(copyClipWith(clip_, {.volume = value})); }});
    if (fontSize_)
        fontSize_->updateSettings(
            {.label = "Taille texte",
             .value = clip.fontSize,
             .minimum = 12,
             .maximum = 240,
             .enabled = editable,
             .onChange = [this](double value) { applyClip(copyClipWith(clip_, {.fontSize = value})); }});
}

// A moving playhead leaves the clip as it is, so the stored copy is passed again and only the
// transform rows are refreshed.
void ParametersPage::refreshAtPlayhead() {
    if (rows_) rows_->refresh(clip_, editable_);
}

}  // namespace kavro
