/*
 * Lays out the effect controls of one clip in a scrollable column and keeps them in step with it.
 * The constructor decides once, from the clip's kind, whether the grade and mask panels exist,
 * then calls refresh to fill in the fades. Since refresh never adds or removes controls, fits
 * tells the owner whether this page can be refreshed for a clip or a new one is needed.
 */
#include "workspace/inspector/effects_page.h"

#include <QVBoxLayout>

#include "workspace/editor/editor_controller.h"
#include "workspace/inspector/clip_transition_inspector.h"
#include "workspace/inspector/color_grade_panel.h"
#include "workspace/inspector/fade_bounds.h"
#include "workspace/inspector/mask_panel.h"
#include "workspace/inspector/numeric_property_field.h"

namespace kavro {
namespace {

constexpr int kSectionGap = 14;

}  // namespace

EffectsPage::EffectsPage(EditorController& editor, const TimelineClip& clip, bool editable, QWidget* parent)
    : QScrollArea(parent),
      editor_(editor),
      clip_(clip),
      transition_(new ClipTransitionInspector(editor, clip, editable)),
      fadeIn_(new NumericPropertyField({})),
      fadeOut_(new NumericPropertyField({})) {
    setObjectName("effectsPage");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    // The sections were created without a parent; adding them to the layout hands them to body,
    // which the scroll area owns after setWidget.
    column->addWidget(transition_);
    column->addSpacing(kSectionGap);
    column->addWidget(fadeIn_);
    column->addWidget(fadeOut_);
    // An audio clip leaves grade_ and mask_ null, which fits and refresh test before using them.
    if (clip.kind != ClipKind::audio) {
        grade_ = new ColorGradePanel(editor, clip, editable);
        mask_ = new MaskPanel(editor, clip, editable);
        column->addSpacing(kSectionGap);
        column->addWidget(grade_);
        column->addSpacing(kSectionGap);
        column->addWidget(mask_);
    }
    column->addStretch(1);
    // Set only once the layout is in place, as QScrollArea requires for the content to show.
    setWidget(body);
    refresh(clip, editable);
}

// The same kind implies the same choice of grade and mask panels, so only the sections whose own
// controls can vary are asked in turn.
bool EffectsPage::fits(const TimelineClip& clip) const {
    return clip.id == clip_.id && clip.kind == clip_.kind && transition_->fits(clip) &&
           (!mask_ || mask_->fits(clip));
}

void EffectsPage::refresh(const TimelineClip& clip, bool editable) {
    // Must come first: refreshFade reads the clip from clip_, not from a parameter.
    clip_ = clip;
    transition_->refresh(clip, editable);
    refreshFade(*fadeIn_, true, editable);
    refreshFade(*fadeOut_, false, editable);
    if (grade_) grade_->refresh(clip, editable);
    if (mask_) mask_->refresh(clip, editable);
}

// Each fade's maximum depends on the other's length, so both fields are refreshed together. In an
// 8 s clip with a 3 s fade-out, the fade-in can reach 5 s.
void EffectsPage::refreshFade(NumericPropertyField& field, bool atStart, bool editable) {
    field.updateSettings({
        .label = atStart ? "Fondu entrée" : "Fondu sortie",
        .value = static_cast<double>(atStart ? clip_.fadeInMs : clip_.fadeOutMs) / 1000.0,
        .minimum = 0,
        .maximum = atStart ? fadeInMaxSeconds(clip_) : fadeOutMaxSeconds(clip_),
        .enabled = editable,
        .onChange =
            [this, atStart](double seconds) {
                editor_.applyThroughEditor(setClipFadeDuration(clip_, atStart, seconds));
            },
    });
}

}  // namespace kavro
