#pragma once

#include <optional>
#include <string>
#include <vector>

#include "speech/voice/voice_job_controller.h"

namespace kavro {

struct VoicePanelChoice {
    std::string value;
    std::string label;
    bool enabled = true;
};

// What the "Studio Tembrin" panel shows for the controller's state, top to bottom. Every control
// is disabled while the controller is busy (`controlsEnabled`). Texts from the service (voice names,
// status) are plain text.
struct VoicePanelState {
    bool controlsEnabled = true;
    bool showLoadButton = false;  // "Charger le moteur Tembrin"
    bool loaded = false;          // the rest of the form, once the capabilities are loaded
    std::vector<VoicePanelChoice> operations;
    bool showLanguages = false;
    std::vector<VoicePanelChoice> sourceLanguages;
    std::vector<VoicePanelChoice> targetLanguages;
    bool showVoiceMenu = false;  // "Choisir une voix"
    std::vector<VoicePanelChoice> voices;
    std::string note;            // the dubbing mix note, or empty
    std::string warning;         // the replacement warning, or empty
    bool showTextField = false;  // "Texte à relire ou modifier"
    std::string mainButton;
    bool mainButtonEnabled = false;
    bool showReviewActions =
        false;  // "Relire et corriger la traduction", "Enregistrer les sous-titres traduits"
    bool showProgress = false;
    bool progressDeterminate = false;
    bool showCancel = false;  // "Annuler le traitement"
    std::optional<std::string> status;
    bool showPollButton = false;     // "Vérifier le traitement existant"
    bool showResultActions = false;  // "Ajouter la voix au montage", "Enregistrer l’audio"
};

VoicePanelState voicePanelState(const VoiceJobController& controller);

// The main button's label for the operation ("Préparer la traduction" for a dub before its review).
std::string voiceMainButtonLabel(const std::string& operation, bool reviewed);

}  // namespace kavro
