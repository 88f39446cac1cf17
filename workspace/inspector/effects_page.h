#pragma once

#include <QScrollArea>

#include "document/timeline_clip.h"

namespace kavro {

class ClipTransitionInspector;
class ColorGradePanel;
class EditorController;
class MaskPanel;
class NumericPropertyField;

// The "Effets" tab for one clip: the transition from the clip before it, "Fondu entrée" and
// "Fondu sortie" within the room each leaves the other, and for visual clips the colour grade and
// the mask. Refreshed in place while the clip keeps the shape it was built for.
class EffectsPage : public QScrollArea {
    Q_OBJECT
public:
    EffectsPage(EditorController& editor, const TimelineClip& clip, bool editable, QWidget* parent = nullptr);

    // Whether this page, built for a clip, has the controls `clip` needs now.
    bool fits(const TimelineClip& clip) const;
    void refresh(const TimelineClip& clip, bool editable);

    ClipTransitionInspector& transition() const { return *transition_; }
    NumericPropertyField& fadeInField() const { return *fadeIn_; }
    NumericPropertyField& fadeOutField() const { return *fadeOut_; }
    ColorGradePanel* gradePanel() const { return grade_; }
    MaskPanel* maskPanel() const { return mask_; }

private:
    void refreshFade(NumericPropertyField& field, bool atStart, bool editable);

    EditorController& editor_;
    TimelineClip clip_;
    ClipTransitionInspector* transition_;
    NumericPropertyField* fadeIn_;
    NumericPropertyField* fadeOut_;
    ColorGradePanel* grade_ = nullptr;
    MaskPanel* mask_ = nullptr;
};

}  // namespace kavro
