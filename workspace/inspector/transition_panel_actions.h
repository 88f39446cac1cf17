#pragma once

#include <QString>
#include <cstdint>

namespace kavro {

class EditorController;

// The transitions tab's actions on the editor.

// The default transition changed to the given kind and duration (the current ones where not given);
// a save that fails shows "Préférence non enregistrée sur cet appareil." while the choice holds.
void chooseDefaultTransition(EditorController& editor, const QString& kind, std::int64_t durationMs);

// The default transition at an edge of the selected clip: joined to its neighbour with `kind`, or a
// fade of the default length (`fadeOnly`, or no neighbour there). Without a selection, asks for one.
void applyEdgeTransition(EditorController& editor, const QString& kind, bool atStart, bool fadeOnly);

// Both fades of the selected clip back to 0; nothing without a selection.
void removeSelectedClipFades(EditorController& editor);

}  // namespace kavro
