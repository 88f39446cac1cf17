#pragma once

#include <QScrollArea>

#include "document/timeline_clip.h"

namespace kavro {

class ClipTransitionInspector;
class ColorGradePanel;
class EditorController;
class MaskPanel;
class NumericPropertyField;

// The "Effets" tab for one clip as it is: the transition from the clip before it, "Fondu entrée"
// and "Fondu sortie" within the room each leaves the other, and for visual clips the colour grade
// and the mask.
class EffectsPage : public QScrollArea {
    Q_OBJECT
public:
    EffectsPage(EditorController& editor, const TimelineClip& clip, bool editable, QWidget* parent = nullptr);

    ClipTransitionInspector& transition() const { return *transition_; }
    NumericPropertyField& fadeInField() const { return *fadeIn_; }
    NumericPropertyField& fadeOutField() const { return *fadeOut_; }
    ColorGradePanel* gradePanel() const { return grade_; }
    MaskPanel* maskPanel() const { return mask_; }

private:
    ClipTransitionInspector* transition_;
    NumericPropertyField* fadeIn_;
    NumericPropertyField* fadeOut_;
    ColorGradePanel* grade_ = nullptr;
    MaskPanel* mask_ = nullptr;
};

}  // namespace kavro
