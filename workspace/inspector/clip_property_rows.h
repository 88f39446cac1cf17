#pragma once

#include <QWidget>
#include <array>
#include <string_view>

#include "document/timeline_clip.h"

namespace kavro {

class EditorController;
class KeyframePropertyRow;
class NumericPropertyField;

// The keyframed transform of a visual clip at the playhead, one keyframe row per animation channel:
// "Position X", "Position Y", "Échelle", "Rotation °" and "Opacité", in display units (pixels of a
// 1920 × 1080 frame, percent, degrees).
class ClipPropertyRows : public QWidget {
    Q_OBJECT
public:
    ClipPropertyRows(EditorController& editor, const TimelineClip& clip, bool editable,
                     QWidget* parent = nullptr);

    // The inspector's rebuild, and every move of the playhead.
    void refresh(const TimelineClip& clip, bool editable);
    KeyframePropertyRow& row(std::string_view channel) const;
    NumericPropertyField& field(std::string_view channel) const;

private:
    std::array<KeyframePropertyRow*, 5> rows_{};
};

}  // namespace kavro
