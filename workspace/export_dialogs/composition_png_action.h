#pragma once

#include <QFuture>
#include <QString>
#include <functional>

#include "media/composition_capture/save_chosen_file.h"

namespace kavro {

class EditorController;

// What the PNG capture asks of the editor screen around it.
struct CompositionPngSteps {
    std::function<void()> stopPreview;
    SavePathChooser choosePath;
    std::function<void(const QString& message)> notice;
};

// The editor's PNG capture: unless an export runs, holds the exporting flag, stops the preview,
// renders the montage at the playhead with transparency and saves it where the user chooses
// ("Kavro-composition.png"); the outcome as a notice, the flag released on every path. Finished
// when it is over.
QFuture<void> saveCompositionPng(EditorController& editor, CompositionPngSteps steps,
                                 QString engineFolder = {});

// The save dialog of a result file, filtered on its extension, over `parent`.
SavePathChooser dialogSavePathChooser(QWidget* parent);

}  // namespace kavro
