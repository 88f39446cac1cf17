/*
 * Checks how the state of the voice controller becomes what the panel shows: buttons, menus,
 * labels, notes and status. The tests drive the controller from the shared fixture and call
 * voicePanelState() again after each step, because a returned state is a snapshot that does not
 * follow later changes. The order of steps matters: capabilities are loaded first, then an
 * operation is chosen and consent given, and only then is a job started. For a dub, the saved
 * review comes between two starts.
 */
#include "speech/voice/voice_panel_state.h"

#include <gtest/gtest.h>

#include "speech/voice/tests/testing/voice_controller_fixture.h"

namespace kavro {
namespace {

using testing::runAsync;
using testing::VoiceControllerTest;

std::vector<std::string> labelsOf(const std::vector<VoicePanelChoice>& choices) {
    std::vector<std::string> labels;
    for (const auto& choice : choices) labels.push_back(choice.label);
    return labels;
}

using VoicePanelTest = VoiceControllerTest;

TEST_F(VoicePanelTest, BeforeLoadingOnlyTheLoadButtonShows) {
    const VoicePanelState state = voicePanelState(controller());
    EXPECT_TRUE(state.showLoadButton);
    EXPECT_FALSE(state.loaded);
    EXPECT_TRUE(state.operations.empty());
    EXPECT_FALSE(state.showPollButton);
    EXPECT_FALSE(state.showResultActions);
}

TEST_F(VoicePanelTest, EachOperationShowsItsControls) {
    // The flags say which parts are expected for an operation. Note and warning stand for a text
    // that is not empty, whatever its wording.
    struct Case {
        std::string operation;
        bool languages, voiceMenu, textField, note, warning;
        std::string mainButton;
    };
    const std::vector<Case> cases{
        {"transcribe", false, false, true, false, false, "Transcrire avec Tembrin"},
        {"convert", false, true, true, false, true, "Transformer la voix"},
        {"synthesize", false, true, true, false, true, "Générer la voix"},
        {"dub", true, true, false, true, false, "Préparer la traduction"},
    };
    load();
    for (const auto& c : cases) {
        // The operation is switched on one loaded controller, so this also checks that controls of
        // the previous operation do not stay visible.
        controller().setOperation(c.operation);
        const VoicePanelState state = voicePanelState(controller());
        SCOPED_TRACE(c.operation);
        EXPECT_FALSE(state.showLoadButton);
        EXPECT_EQ(state.showLanguages, c.languages);
        EXPECT_EQ(state.showVoiceMenu, c.voiceMenu);
        EXPECT_EQ(state.showTextField, c.textField);
        EXPECT_EQ(!state.note.empty(), c.note);
        EXPECT_EQ(!state.warning.empty(), c.warning);
        EXPECT_EQ(state.mainButton, c.mainButton);
        EXPECT_FALSE(state.mainButtonEnabled);  // no consent yet
    }
    // The loop ended on the dub, so consent is given for that form, and the states read from here
    // on describe it.
    controller().setConsent(true);
    EXPECT_TRUE(voicePanelState(controller()).mainButtonEnabled);

    const VoicePanelState dub = voicePanelState(controller());
    EXPECT_EQ(labelsOf(dub.operations),
              (std::vector<std::string>{
                  "Transcrire l’audio ou la vidéo", "Changer la voix en conservant le rythme",
                  "Modifier le texte puis générer une voix", "Traduire et doubler la vidéo"}));
    // Index 3 is the dub, the last of the four labels checked above.
    EXPECT_TRUE(dub.operations[3].enabled);
    // Both menus hold the same two languages in a different order: French comes first as source,
    // English as target.
    EXPECT_EQ(labelsOf(dub.sourceLanguages),
              (std::vector<std::string>{"Source : français", "Source : anglais"}));
    EXPECT_EQ(labelsOf(dub.targetLanguages),
              (std::vector<std::string>{"Cible : anglais", "Cible : français"}));
    // A full label is made of name, language and provider. A voice described by its id alone is
    // covered in the next test.
    EXPECT_EQ(labelsOf(dub.voices), (std::vector<std::string>{"Ava (anglais) · Tembrin Studio"}));
    EXPECT_EQ(dub.note, "Voix traduite au premier plan ; original atténué à 13 %, musique comprise.");
}

TEST_F(VoicePanelTest, DubbingNeedsADubbingCapableService) {
    // Translation and dubbing are both announced as available, yet the dub entry has to stay
    // disabled: these two flags alone are not enough.
    QJsonObject capabilities{{"contract", "tembrin_dubbing_v1"},
                             {"translation_available", true},
                             {"dubbing_available", true},
                             {"translation_review_supported", false},
                             {"voices", QJsonArray{QJsonObject{{"id", "v-1"}}}}};
    // Set before load(), so that the controller loads these capabilities and not the usual ones of
    // the test server.
    server.voice.setCapabilities(capabilities);
    load();
    controller().setOperation("convert");
    const VoicePanelState state = voicePanelState(controller());
    EXPECT_FALSE(state.operations[3].enabled);
    EXPECT_EQ(labelsOf(state.voices),
              (std::vector<std::string>{"v-1 · Tembrin"}));  // id and the default provider
}

TEST_F(VoicePanelTest, TheJobDecidesWhatFollowsTheForm) {
    load();
    controller().setOperation("dub");
    controller().setConsent(true);
    // Returns while the job is still running. The running state has to be read before waitIdle(),
    // which lets the job go on to its next stop.
    controller().startVoiceJob();
    const VoicePanelState running = voicePanelState(controller());
    EXPECT_FALSE(running.controlsEnabled);
    EXPECT_FALSE(running.mainButtonEnabled);
    EXPECT_TRUE(running.showProgress);
    EXPECT_TRUE(running.showCancel);
    EXPECT_FALSE(running.showPollButton);
    waitIdle();

    VoicePanelState translated = voicePanelState(controller());
    EXPECT_TRUE(translated.controlsEnabled);
    EXPECT_TRUE(translated.showReviewActions);
    // The job now waits for the user, so the progress display is gone, but asking the service for
    // its state again stays possible.
    EXPECT_TRUE(translated.showPollButton);
    EXPECT_FALSE(translated.showProgress);
    EXPECT_EQ(translated.status,
              "Traduction préparée. Relisez toutes les unités avant de générer le doublage.");
    // A finished translation does not change the main button; saving the review does, as checked
    // below.
    EXPECT_EQ(translated.mainButton, "Préparer la traduction");

    TranslationReviewDialogState dialog(controller().review());
    // Saving without an edit is enough to count as reviewed. The assertion stops the test here,
    // because the second start depends on it.
    ASSERT_TRUE(runAsync(dialog.save()));
    EXPECT_EQ(voicePanelState(controller()).mainButton, "Générer le doublage");
    // The same call as before, but with the review saved it now generates the dub, which ends with
    // a result.
    controller().startVoiceJob();
    waitIdle();
    EXPECT_TRUE(voicePanelState(controller()).showResultActions);
}

}  // namespace
}  // namespace kavro
