#include "workspace/inspector/clip_transition_inspector.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "document/edit/clip_transitions.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/editor/transition_presets.h"
#include "workspace/inspector/fade_bounds.h"
#include "workspace/inspector/inspector_style.h"
#include "workspace/inspector/joined_clip.h"
#include "workspace/inspector/numeric_property_field.h"

namespace kavro {
namespace {

constexpr double kShortestTransitionSeconds = 0.034;

}  // namespace

void setTransitionBetweenClips(EditorController& editor, const std::string& kind, std::int64_t durationMs) {
    const std::optional<std::string> id = editor.selectedClipId();
    if (!id) return;
    editor.applyEditCommand([id = *id, kind, durationMs](const TimelineDocument& current) {
        return createTransitionBetweenClips(current, id, kind, durationMs);
    });
}

ClipTransitionInspector::ClipTransitionInspector(EditorController& editor, const TimelineClip& clip,
                                                 bool editable, QWidget* parent)
    : QWidget(parent), kind_(new QComboBox) {
    const std::optional<TimelineClip> previous = clipJoinedBefore(editor.session().document(), clip);
    const double longest = longestTransitionSeconds(previous, clip);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sectionHeading("TRANSITION ENTRE CLIPS"));

    kind_->setObjectName("transitionKind");
    kind_->addItem("Coupe franche", QStringLiteral("none"));
    for (const TransitionPreset& preset : transitionPresets()) kind_->addItem(preset.label, preset.kind);
    kind_->setCurrentIndex(std::max(0, kind_->findData(QString::fromStdString(clip.transition.kind))));
    kind_->setEnabled(editable && previous && longest >= kShortestTransitionSeconds);
    // A new choice starts at half a second, or at the longest allowed when that is shorter.
    const std::int64_t startMs = secondsToMs(std::min(longest, 0.5));
    connect(kind_, &QComboBox::activated, this, [&editor, this, startMs](int index) {
        setTransitionBetweenClips(editor, kind_->itemData(index).toString().toStdString(), startMs);
    });
    column->addWidget(kind_);
    if (!previous)
        column->addWidget(inspectorHint("Sélectionnez le second de deux clips joints sur la même piste."));

    if (clip.transition.kind != "none" && longest > 0) {
        duration_ = new NumericPropertyField({
            .label = "Durée (s)",
            .value = static_cast<double>(clip.transition.durationMs) / 1000.0,
            .minimum = kShortestTransitionSeconds,
            .maximum = std::max(longest, kShortestTransitionSeconds),
            .enabled = editable,
            .onChange =
                [&editor, kind = clip.transition.kind](double seconds) {
                    setTransitionBetweenClips(editor, kind, secondsToMs(seconds));
                },
        });
        column->addWidget(duration_);
    }
}

}  // namespace kavro
