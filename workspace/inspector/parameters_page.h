#pragma once

#include <QScrollArea>

#include "document/timeline_clip.h"
#include "workspace/inspector/inspector_actions.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kavro {

class ClipPropertyRows;
class ClipTextField;
class ClipTimingFields;
class EditorController;
class NumericPropertyField;
class TwoLineLabel;

// The "Paramètres" tab for one clip: its title, the timing fields, the text of a text clip, the
// transform rows of a visual clip, "Volume" for video and sound, "Taille texte" for text. Built for
// one clip and kind; the inspector refreshes it in place, so typing and drags survive the edits they
// make. The timing fields start afresh whenever the clip's timing changes.
class ParametersPage : public QScrollArea {
    Q_OBJECT
public:
    ParametersPage(EditorController& editor, const TimelineClip& clip, bool editable,
                   InspectorActions actions, QWidget* parent = nullptr);

    // Whether the page was built for this clip as it is now shaped (same id and kind).
    bool shows(const TimelineClip& clip) const;
    void refresh(const TimelineClip& clip, bool editable);
    void refreshAtPlayhead();

    ClipTimingFields& timingFields() const { return *timing_; }
    ClipTextField* textField() const { return textField_; }
    ClipPropertyRows* propertyRows() const { return rows_; }
    NumericPropertyField* volumeField() const { return volume_; }
    NumericPropertyField* fontSizeField() const { return fontSize_; }
    QPushButton* curvesButton() const { return curvesButton_; }
    QToolButton* keyframesToggle() const { return keyframesToggle_; }

private:
    void addTransformSection(QVBoxLayout& column, const InspectorActions& actions);
    void applyClip(const TimelineClip& changed);
    void refreshKeyframesToggle();

    EditorController& editor_;
    TimelineClip clip_;
    bool editable_;
    QVBoxLayout* column_;
    TwoLineLabel* title_;
    ClipTimingFields* timing_ = nullptr;
    QString timingKey_;
    ClipTextField* textField_ = nullptr;
    ClipPropertyRows* rows_ = nullptr;
    NumericPropertyField* volume_ = nullptr;
    NumericPropertyField* fontSize_ = nullptr;
    QPushButton* curvesButton_ = nullptr;
    QToolButton* keyframesToggle_ = nullptr;
};

}  // namespace kavro
