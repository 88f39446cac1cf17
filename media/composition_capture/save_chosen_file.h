#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace kavro {

class EngineLibrary;

// Asks the user where to save: the suggested file name and the one extension allowed; none when
// the user cancelled.
using SavePathChooser =
    std::function<std::optional<QString>(const QString& suggestedName, const QString& extension)>;

// Saves result bytes (PNG, SRT, text, sound) to a file the user picks, never over an existing one:
// the bytes go to "result.<extension>" in a folder ".kavro-save-…" beside the chosen path and the
// engine moves that file there; the folder is removed afterwards on every path. False when the
// user cancelled. Refusals (FormatError): "Format invalide." for an extension other than png, srt,
// txt, mp3, wav, m4a, flac or mp4; "Ce nom existe déjà. Choisissez un nouveau fichier." for a taken
// path; the engine's "Destination déjà utilisée ou inaccessible." when the move is refused.
bool saveBytesToChosenFile(const QString& suggestedName, const QString& extension, const QByteArray& bytes,
                           const SavePathChooser& choosePath, EngineLibrary& engine);

}  // namespace kavro
