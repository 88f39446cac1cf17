#pragma once

#include <QByteArray>
#include <QString>

namespace kavro {

// Where the speech model comes from and where it is installed.
struct SpeechModelLocation {
    QString assetPath;          // the model shipped with the application
    QString installFolder;      // the folder "ai" under the application support folder
    QByteArray expectedDigest;  // SHA-256 of the shipped model, lower-case hexadecimal
    // The installed model package the engine reads instead of a shipped file (PocketSphinx
    // builds); empty when the engine takes the shipped model.
    QString packageFolder;
};

// The shipped model ("assets/ai/ggml-tiny.bin" beside the executable), the application support
// folder, the digest this build ships with and the model package the engine was built to read.
SpeechModelLocation defaultSpeechModelLocation();

// "whisper-tiny-" + expected digest + ".bin" in the install folder.
QString installedModelPath(const SpeechModelLocation& location);

// The installed model, verified by its digest: kept when it matches, else written afresh from the
// asset (through a ".pending" copy flushed to disk, then moved into place). An asset that does not
// match the expected digest, or cannot be read: FormatError "Modèle local non conforme. Réinstallez
// Kavro." and nothing is written. A folder or file that cannot be written: std::runtime_error.
QString prepareWhisperModel(const SpeechModelLocation& location);

// The model path to hand the engine: the package folder when there is one, checked to exist
// (FormatError "Modèle local non conforme. Réinstallez Kavro." when it does not), else the
// installed model of prepareWhisperModel.
QString prepareSpeechModel(const SpeechModelLocation& location);

}  // namespace kavro
