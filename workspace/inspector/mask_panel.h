#pragma once

#include <QWidget>

#include "document/timeline_clip.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace kavro {

class EditorController;
class NumericPropertyField;

// "MASQUE": what mask the clip has (masks are drawn in the monitor), its removal, its inversion and,
// for a rounded rectangle, the corner rounding.
class MaskPanel : public QWidget {
    Q_OBJECT
public:
    MaskPanel(EditorController& editor, const TimelineClip& clip, bool editable, QWidget* parent = nullptr);

    // Whether the section built for `clip` has the controls its mask kind needs now.
    bool fits(const TimelineClip& clip) const { return clip.mask.kind == clip_.mask.kind; }
    void refresh(const TimelineClip& clip, bool editable);

    QLabel& statusText() const { return *status_; }
    QToolButton& removeButton() const { return *remove_; }
    QCheckBox* invertBox() const { return invert_; }
    NumericPropertyField* roundingField() const { return rounding_; }

private:
    void applyMask(const ClipMask& mask);

    EditorController& editor_;
    TimelineClip clip_;
    QLabel* status_;
    QToolButton* remove_;
    QCheckBox* invert_ = nullptr;
    NumericPropertyField* rounding_ = nullptr;
};

}  // namespace kavro
