/*
 * Lets the user choose the transition between the selected clip and the one joined before it, and
 * set its length. Both controls end in setTransitionBetweenClips, which hands the editor a command
 * to run on the current document. The widgets are fixed at construction by the clip's shape;
 * refresh() only updates their values, and fits() tells whether a clip still suits them.
 */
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
    // The command captures the id and values by copy and receives the document as an argument, so
    // it depends neither on this widget nor on a later selection.
    editor.applyEditCommand([id = *id, kind, durationMs](const TimelineDocument& current) {
        return createTransitionBetweenClips(current, id, kind, durationMs);
    });
}

ClipTransitionInspector::ClipTransitionInspector(EditorController& editor, const TimelineClip& clip,
                                                 bool editable, QWidget* parent)
    : QWidget(parent), editor_(editor), clip_(clip), shape_(shapeFor(clip)), kind_(new QComboBox) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sectionHeading("TRANSITION ENTRE CLIPS"));

    kind_->setObjectName("transitionKind");
    kind_->addItem("Coupe franche", QStringLiteral("none"));
    for (const TransitionPreset& preset : transitionPresets()) kind_->addItem(preset.label, preset.kind);
    // activated is emitted for the user's choices only, so the setCurrentIndex in refresh() does
    // not start an edit. The joined clip is looked up at that moment: if at most 0.3 s is allowed,
    // the new transition gets 300 ms rather than 500.
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        // A new choice starts at half a second, or at the longest allowed when that is shorter.
        const double longest =
            longestTransitionSeconds(clipJoinedBefore(editor_.session().document(), clip_), clip_);
        setTransitionBetweenClips(editor_, kind_->itemData(index).toString().toStdString(),
                                  secondsToMs(std::min(longest, 0.5)));
    });
    column->addWidget(kind_);
    if (!shape_.joined)
        column->addWidget(inspectorHint("Sélectionnez le second de deux clips joints sur la même piste."));
    if (shape_.showsLength) {
        // Created with empty settings; the refresh() at the end of the constructor fills in label,
        // range and callback.
        duration_ = new NumericPropertyField({});
        column->addWidget(duration_);
    }
    refresh(clip, editable);
}

// The length field needs both a transition on the clip and room for one, so a clip whose neighbour
// has been moved away loses the field even if its transition kind is still set.
ClipTransitionInspector::Shape ClipTransitionInspector::shapeFor(const TimelineClip& clip) const {
    const std::optional<TimelineClip> previous = clipJoinedBefore(editor_.session().document(), clip);
    return {previous.has_value(),
            clip.transition.kind != "none" && longestTransitionSeconds(previous, clip) > 0};
}

// The hint and the length field are not added or removed after construction, so a different shape
// calls for a new inspector.
bool ClipTransitionInspector::fits(const TimelineClip& clip) const { return shapeFor(clip) == shape_; }

void ClipTransitionInspector::refresh(const TimelineClip& clip, bool editable) {
    clip_ = clip;
    const std::optional<TimelineClip> previous = clipJoinedBefore(editor_.session().document(), clip);
    const double longest = longestTransitionSeconds(previous, clip);
    // findData gives -1 for a kind missing from the list, which then falls back to the first
    // entry, "Coupe franche".
    kind_->setCurrentIndex(std::max(0, kind_->findData(QString::fromStdString(clip.transition.kind))));
    // With less room than the shortest transition the list is disabled, as no choice from it could
    // fit.
    kind_->setEnabled(editable && previous && longest >= kShortestTransitionSeconds);
    // Without a length field there is nothing more to update.
    if (!duration_) return;
    // The maximum is raised to the minimum when the room is smaller, so the range is never
    // inverted: a longest of 0.02 s gives 0.034 to 0.034. The callback reads clip_ when it runs,
    // and so uses the kind from the latest refresh.
    duration_->updateSettings({
        .label = "Durée (s)",
        .value = static_cast<double>(clip.transition.durationMs) / 1000.0,
        .minimum = kShortestTransitionSeconds,
        .maximum = std::max(longest, kShortestTransitionSeconds),
        .enabled = editable,
        .onChange =
            [this](double seconds) {
                setTransitionBetweenClips(editor_, clip_.transition.kind, secondsToMs(seconds));
            },
    });
}

}  // namespace kavro
