#pragma once

#include <QPlainTextEdit>

#include "workspace/inspector/clip_change.h"

namespace kavro {

// A text clip's text, edited live: every change of a non-blank text is one edit; a blank text
// leaves the clip's last text in place. When the clip's text changes elsewhere (undo, another
// panel) the field takes it, with the caret at its end.
class ClipTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    ClipTextField(const TimelineClip& clip, bool editable, ClipChangeCallback onChange,
                  QWidget* parent = nullptr);

    void setClip(const TimelineClip& clip, bool editable);

private:
    void onTextEdited();

    TimelineClip clip_;
    ClipChangeCallback onChange_;
};

}  // namespace kavro
