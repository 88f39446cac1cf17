#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "speech/voice/voice_editor.h"

namespace kavro {

// Saves bytes to a file the user picks (suggested name, the one extension allowed): false when the
// user cancelled; a FormatError carries a refusal for the user.
using ChosenFileSaver =
    std::function<bool(const QByteArray& bytes, const QString& suggestedName, const QString& extension)>;

// The voice studio's saver over the same chooser: it saves at once, when the save is awaited.
VoiceFileSaver voiceFileSaver(ChosenFileSaver save);

}  // namespace kavro
