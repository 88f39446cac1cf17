#pragma once

#include <QWidget>
#include <array>
#include <string_view>

#include "document/timeline_clip.h"

namespace kavro {

class EditorController;
class NumericPropertyField;

// The keyframed transform of a visual clip at the playhead, one row per animation channel:
// "Position X", "Position Y", "Échelle", "Rotation °" and "Opacité", in display units (pixels of a
// 1920 × 1080 frame, percent, degrees). A change sets the plain field of a channel without
// keyframes, otherwise a keyframe at the playhead. Each row is the place of its channel's keyframe
// controls (neighbour jumps, add/remove, the strip and the ease).
class ClipPropertyRows : public QWidget {
    Q_OBJECT
public:
    ClipPropertyRows(EditorController& editor, const TimelineClip& clip, bool editable,
                     QWidget* parent = nullptr);

    // The inspector's rebuild, and every move of the playhead.
    void refresh(const TimelineClip& clip, bool editable);
    NumericPropertyField& field(std::string_view channel) const;

private:
    struct Row {
        std::string_view channel;
        NumericPropertyField* field;
    };

    EditorController& editor_;
    std::array<Row, 5> rows_{};
};

}  // namespace kavro
