#pragma once

#include <QWidget>
#include <string>

#include "document/timeline_clip.h"

class QComboBox;
class QToolButton;

namespace kavro {

class EditorController;
class KeyframeStrip;
class NumericPropertyField;
struct ChannelDisplay;

// One animation channel of the inspected clip at the playhead: previous keyframe, add/remove the
// keyframe under the playhead, the value in display units, next keyframe; below them the channel's
// keyframe strip while keyframes are shown, and the ease of the keyframe under the playhead.
class KeyframePropertyRow : public QWidget {
    Q_OBJECT
public:
    KeyframePropertyRow(EditorController& editor, const ChannelDisplay& display, QWidget* parent = nullptr);

    // The inspector's rebuild and every move of the playhead: updated in place.
    void refresh(const TimelineClip& clip, bool editable);

    NumericPropertyField& field() const { return *field_; }
    QToolButton& previousButton() const { return *previous_; }
    QToolButton& toggleButton() const { return *toggle_; }
    QToolButton& nextButton() const { return *next_; }
    KeyframeStrip& strip() const { return *strip_; }
    QComboBox& easeList() const { return *ease_; }

private:
    QToolButton* keyframeButton(const QString& text, const QString& tooltip);
    void refreshControls(std::int64_t kt);

    EditorController& editor_;
    const ChannelDisplay& display_;
    std::string channel_;
    TimelineClip clip_;
    bool editable_ = false;
    QToolButton* previous_;
    QToolButton* toggle_;
    NumericPropertyField* field_;
    QToolButton* next_;
    KeyframeStrip* strip_;
    QComboBox* ease_;
};

}  // namespace kavro
