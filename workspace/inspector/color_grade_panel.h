#pragma once

#include <QWidget>
#include <vector>

#include "document/timeline_clip.h"

class QPushButton;

namespace kavro {

class EditorController;
class NumericPropertyField;

// "COLORIMÉTRIE": one field per grade row, the temperature over its cold-to-warm gradient, and
// "Réinitialiser la couleur" back to the neutral grade. Each change is one edit of the clip.
class ColorGradePanel : public QWidget {
    Q_OBJECT
public:
    ColorGradePanel(EditorController& editor, const TimelineClip& clip, bool editable,
                    QWidget* parent = nullptr);

    void refresh(const TimelineClip& clip, bool editable);
    const std::vector<NumericPropertyField*>& fields() const { return fields_; }
    QPushButton& resetButton() const { return *reset_; }

private:
    void apply(const ColorGrade& grade);

    EditorController& editor_;
    TimelineClip clip_;
    std::vector<NumericPropertyField*> fields_;
    QPushButton* reset_;
};

}  // namespace kavro
