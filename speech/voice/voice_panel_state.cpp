/*
 * Computes what the voice panel displays as a plain value from the controller's current state,
 * without touching a widget. voicePanelState starts from the defaults of VoicePanelState, so while
 * the capabilities are not loaded the form's menus stay hidden and its lists and texts empty. The
 * review, progress, polling and result parts do not depend on the capabilities and are set either
 * way.
 */
#include "speech/voice/voice_panel_state.h"

namespace kavro {

std::string voiceMainButtonLabel(const std::string& operation, bool reviewed) {
    if (operation == "convert") return "Transformer la voix";
    if (operation == "synthesize") return "Générer la voix";
    if (operation == "dub") return reviewed ? "Générer le doublage" : "Préparer la traduction";
    return "Transcrire avec Tembrin";
}

VoicePanelState voicePanelState(const VoiceJobController& controller) {
    VoicePanelState state;
    const bool busy = controller.isBusy();
    const std::string& operation = controller.operation();
    state.controlsEnabled = !busy;
    state.loaded = controller.capabilities().has_value();
    state.showLoadButton = !state.loaded;
    if (state.loaded) {
        // "dub" stays listed when the service lacks dubbing, but its entry is disabled; the other
        // three keep the default enabled = true.
        state.operations = {
            {"transcribe", "Transcrire l’audio ou la vidéo"},
            {"convert", "Changer la voix en conservant le rythme"},
            {"synthesize", "Modifier le texte puis générer une voix"},
            {"dub", "Traduire et doubler la vidéo", isDubbingCapable(controller.capabilities())}};
        state.showLanguages = operation == "dub";
        if (state.showLanguages) {
            state.sourceLanguages = {{"fr", "Source : français"}, {"en", "Source : anglais"}};
            state.targetLanguages = {{"en", "Cible : anglais"}, {"fr", "Cible : français"}};
        }
        state.showVoiceMenu = operation != "transcribe";
        if (state.showVoiceMenu) {
            for (const auto& voice : controller.voicesOfMode())
                state.voices.push_back({voice.id, voiceOptionLabel(voice)});
        }
        if (operation == "dub")
            state.note = "Voix traduite au premier plan ; original atténué à 13 %, musique comprise.";
        if (operation == "convert" || operation == "synthesize") {
            state.warning =
                "Ce parcours remplace le son sélectionné. Utilisez le doublage pour conserver l’original "
                "derrière. Il ne sépare pas la voix de la musique.";
        }
        state.showTextField = operation != "dub";
        state.mainButton = voiceMainButtonLabel(operation, controller.isReviewed());
        // Consent is needed for every operation, transcription included.
        state.mainButtonEnabled = controller.consent() && !busy;
    }
    // A draft can only be reviewed between jobs, so a running one hides these actions.
    state.showReviewActions = controller.hasDraft() && !busy;
    state.showProgress = busy;
    // Busy at progress 0.0 gives an indeterminate bar, busy at 0.25 a determinate one.
    state.progressDeterminate = busy && controller.progress() > 0.0;
    state.showCancel = busy;
    state.status = controller.statusText();
    state.showPollButton = controller.job().has_value() && !busy;
    state.showResultActions = controller.resultFile().has_value();
    return state;
}

}  // namespace kavro
