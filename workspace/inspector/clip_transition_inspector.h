#pragma once

#include <QWidget>
#include <cstdint>

#include "document/timeline_clip.h"

class QComboBox;

namespace kavro {

class EditorController;
class NumericPropertyField;

// "TRANSITION ENTRE CLIPS": the kind and length of the transition into the clip from the clip joined
// before it on its track. Inert, with a hint, when nothing is joined.
class ClipTransitionInspector : public QWidget {
    Q_OBJECT
public:
    ClipTransitionInspector(EditorController& editor, const TimelineClip& clip, bool editable,
                            QWidget* parent = nullptr);

    // Whether the section built for `clip` has the controls it would need now: the hint without
    // a joined clip, the length field with a transition.
    bool fits(const TimelineClip& clip) const;
    void refresh(const TimelineClip& clip, bool editable);

    QComboBox& kindChoice() const { return *kind_; }
    NumericPropertyField* durationField() const { return duration_; }

private:
    struct Shape {
        bool joined = false;
        bool showsLength = false;
        bool operator==(const Shape&) const = default;
    };
    Shape shapeFor(const TimelineClip& clip) const;

    EditorController& editor_;
    TimelineClip clip_;
    Shape shape_;
    QComboBox* kind_;
    NumericPropertyField* duration_ = nullptr;
};

// One edit giving the selected clip that transition with the clip before it; nothing without a
// selection.
void setTransitionBetweenClips(EditorController& editor, const std::string& kind, std::int64_t durationMs);

}  // namespace kavro
