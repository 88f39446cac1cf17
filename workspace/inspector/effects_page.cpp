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

NumericPropertyField* fadeField(EditorController& editor, const TimelineClip& clip, bool editable,
                                bool atStart) {
    return new NumericPropertyField({
        .label = atStart ? "Fondu entrée" : "Fondu sortie",
        .value = static_cast<double>(atStart ? clip.fadeInMs : clip.fadeOutMs) / 1000.0,
        .minimum = 0,
        .maximum = atStart ? fadeInMaxSeconds(clip) : fadeOutMaxSeconds(clip),
        .enabled = editable,
        .onChange =
            [&editor, clip, atStart](double seconds) {
                editor.applyThroughEditor(setClipFadeDuration(clip, atStart, seconds));
            },
    });
}

}  // namespace

EffectsPage::EffectsPage(EditorController& editor, const TimelineClip& clip, bool editable, QWidget* parent)
    : QScrollArea(parent),
      transition_(new ClipTransitionInspector(editor, clip, editable)),
      fadeIn_(fadeField(editor, clip, editable, true)),
      fadeOut_(fadeField(editor, clip, editable, false)) {
    setObjectName("effectsPage");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    column->addWidget(transition_);
    column->addSpacing(kSectionGap);
    column->addWidget(fadeIn_);
    column->addWidget(fadeOut_);
    if (clip.kind != ClipKind::audio) {
        grade_ = new ColorGradePanel(editor, clip, editable);
        mask_ = new MaskPanel(editor, clip, editable);
        column->addSpacing(kSectionGap);
        column->addWidget(grade_);
        column->addSpacing(kSectionGap);
        column->addWidget(mask_);
    }
    column->addStretch(1);
    setWidget(body);
}

}  // namespace kavro
