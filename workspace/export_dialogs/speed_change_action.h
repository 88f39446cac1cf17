#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <string>

namespace kavro {

class EditorController;

// Changes a clip's speed: renders its used span at `speed` into derived media, imports the file as
// a new media item and swaps the clip onto it in one edit. Does nothing while editing is not
// allowed; the editor is marked busy during the render, on every path. Refusals (FormatError):
// "Vitesse invalide.", "Piste verrouillée.", "Reliez le média.", the render's and the import's
// messages, and "Le montage ne permet pas cette nouvelle durée." when the edit is refused.
QFuture<void> renderSpeedChangedMedia(EditorController& editor, const std::string& clipId, double speed,
                                      std::function<void()> stopPreview, const QString& derivedFolder);

}  // namespace kavro
