/*
 * Drives the voice panel and its review dialog through their widgets and checks what they show
 * against the controller and the requests sent to the test service. The panel fixture gives each
 * test a fresh panel; the dialog fixture builds on it and starts with a prepared translation and
 * an open dialog. Jobs and saves finish through the event loop, so the tests wait for idle or for
 * a condition before they check an outcome.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/theme/app_theme.h"
#include "speech/voice/tests/testing/voice_controller_fixture.h"
#include "speech/voice/translation_review_dialog.h"
#include "speech/voice/voice_studio_panel.h"

namespace kavro {
namespace {

// Every label of the widget reads its text as plain text.
bool labelsArePlain(const QWidget& widget) {
    // The search covers nested children too, and a widget without labels passes. The check matters
    // because QLabel's default format guesses, so a text with tags in it could be rendered as
    // markup.
    const auto labels = widget.findChildren<QLabel*>();
    return std::all_of(labels.begin(), labels.end(),
                       [](const QLabel* label) { return label->textFormat() == Qt::PlainText; });
}

// Does nothing unless the environment variable names a folder. The result of the write is ignored,
// so a picture that can't be saved doesn't fail a test.
void keepSnapshot(QWidget& widget, const char* name) {
    if (const QByteArray keep = qgetenv("KAVRO_SNAPSHOT_DIR"); !keep.isEmpty()) {
        widget.grab().save(QString::fromUtf8(keep) + "/" + name);
    }
}

class VoiceWidgetsTest : public testing::VoiceControllerTest {
protected:
    // The cast result is dereferenced unchecked, so a QApplication must exist once the base set-up
    // has run.
    static void SetUpTestSuite() {
        VoiceControllerTest::SetUpTestSuite();
        applyAppTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    void SetUp() override {
        VoiceControllerTest::SetUp();
        // The panel works on the base fixture's controller, so it is built after the base set-up
        // and, in TearDown(), destroyed before the base goes. The saver passed here finishes at
        // once and drops its bytes, so no file is written through it.
        panel = std::make_unique<VoiceStudioPanel>(
            controller(), [](QByteArray, QString, QString) -> Async<void> { co_return; });
        panel->resize(560, 820);
        panel->show();
    }
    void TearDown() override {
        panel.reset();
        VoiceControllerTest::TearDown();
    }

    // Asks whether the widget would show if the panel did, so a hidden parent in between counts
    // but the state of the window itself does not.
    bool shows(const QWidget* widget) const { return widget->isVisibleTo(panel.get()); }
    // A failed ASSERT leaves this helper but not the calling test, which runs on with the failure
    // recorded. Waiting for idle lets the caller check the outcome on its next line.
    void click(QPushButton* button) {
        ASSERT_TRUE(shows(button) && button->isEnabled()) << button->text().toStdString();
        button->click();
        waitIdle();
    }
    // Picks by item data, not by the visible label. setCurrentIndex() doesn't emit activated(),
    // which Qt keeps for a user's choice, so the signal is sent by hand.
    void choose(QComboBox* menu, const QString& value) {
        const int index = menu->findData(value);
        ASSERT_GE(index, 0);
        menu->setCurrentIndex(index);
        emit menu->activated(index);
    }
    // Loads the engine and prepares a dub's translation through the panel.
    void prepareTranslation() {
        // The order counts: the operation menu appears after loading, and the main button stays
        // disabled for a dub until consent is given. click() would fail on a hidden or disabled
        // button.
        click(panel->loadButton());
        choose(panel->operationMenu(), "dub");
        panel->consentBox()->click();
        click(panel->mainButton());
    }

    std::unique_ptr<VoiceStudioPanel> panel;
};

// Walks both passes of a dub: the same main button first prepares the translation and, once the
// review is saved, generates the audio.
TEST_F(VoiceWidgetsTest, ThePanelFollowsTheControllerThroughADub) {
    EXPECT_TRUE(shows(panel->loadButton()));
    EXPECT_FALSE(shows(panel->operationMenu()));
    click(panel->loadButton());
    EXPECT_FALSE(shows(panel->loadButton()));
    ASSERT_EQ(panel->operationMenu()->count(), 4);
    EXPECT_EQ(panel->operationMenu()->currentText(), "Transcrire l’audio ou la vidéo");
    EXPECT_FALSE(shows(panel->voiceMenu()));

    choose(panel->operationMenu(), "dub");
    EXPECT_EQ(controller().operation(), "dub");
    EXPECT_TRUE(shows(panel->voiceMenu()));
    EXPECT_EQ(panel->voiceMenu()->width(), 300);
    EXPECT_FALSE(shows(panel->textField()));
    EXPECT_EQ(panel->mainButton()->text(), "Préparer la traduction");
    EXPECT_FALSE(panel->mainButton()->isEnabled());  // no consent yet
    panel->consentBox()->click();
    EXPECT_TRUE(controller().consent());
    click(panel->mainButton());
    EXPECT_EQ(panel->statusLine()->text(),
              "Traduction préparée. Relisez toutes les unités avant de générer le doublage.");
    EXPECT_TRUE(shows(panel->reviewButton()));
    keepSnapshot(*panel, "voice-panel-translated.png");

    panel->reviewButton()->click();
    auto* dialog = panel->findChild<TranslationReviewDialog*>();
    ASSERT_TRUE(dialog);
    // Edits the translation of the second unit alone; the first goes back to the service as it was
    // prepared.
    dialog->unitFields()[1].second->setPlainText("Thanks for being here.");
    dialog->confirm();
    ASSERT_TRUE(testing::waitUntil(
        [&] { return !panel->findChild<TranslationReviewDialog*>(); }));  // closes and deletes itself
    EXPECT_TRUE(controller().isReviewed());
    EXPECT_EQ(panel->mainButton()->text(), "Générer le doublage");

    click(panel->mainButton());
    EXPECT_EQ(panel->statusLine()->text(), "Audio Tembrin prêt. Vous pouvez l’ajouter au montage.");
    keepSnapshot(*panel, "voice-panel-result.png");
    click(panel->addResultButton());
    EXPECT_EQ(editor.edits, 1);
    EXPECT_TRUE(labelsArePlain(*panel));
}

TEST_F(VoiceWidgetsTest, TheTextFieldIsBoundToTheController) {
    click(panel->loadButton());
    choose(panel->operationMenu(), "synthesize");
    // The tags must survive as typed, both in the controller and in the field after a rebuild.
    panel->textField()->setPlainText("À lire <b>tel quel</b>");
    EXPECT_EQ(controller().text(), "À lire <b>tel quel</b>");
    panel->consentBox()->click();  // a rebuild keeps what was typed
    EXPECT_EQ(panel->textField()->toPlainText(), "À lire <b>tel quel</b>");

    choose(panel->operationMenu(), "transcribe");
    click(panel->mainButton());
    EXPECT_EQ(panel->textField()->toPlainText(), "Bonjour à tous.");  // the transcription comes back
}

TEST_F(VoiceWidgetsTest, WhileBusyOnlyCancelIsEnabled) {
    backend::VoiceScript slow;
    // Many polls keep the job running long enough for the cancel click to reach it.
    slow.pollsUntilDone = 50;
    server.voice.setScript(slow);
    click(panel->loadButton());
    choose(panel->operationMenu(), "convert");
    panel->consentBox()->click();
    // changed may fire many times in one job; the flag limits the checks and the cancel click to
    // the first time the job is seen running.
    bool checked = false;
    QObject::connect(&controller(), &VoiceJobController::changed, panel.get(), [&] {
        if (checked || jobStatus(controller().job()) != "running" || !controller().isBusy()) return;
        checked = true;
        EXPECT_FALSE(panel->operationMenu()->isEnabled());
        EXPECT_FALSE(panel->consentBox()->isEnabled());
        EXPECT_FALSE(panel->mainButton()->isEnabled());
        EXPECT_TRUE(shows(panel->cancelButton()) && panel->cancelButton()->isEnabled());
        // The zero timer puts the click off to a later turn of the event loop, so the cancel
        // doesn't start inside the controller's own signal.
        QTimer::singleShot(0, panel->cancelButton(), &QPushButton::click);
    });
    panel->mainButton()->click();
    waitIdle();
    // Without this the test would pass even if the handler had not met a running job and had
    // checked nothing.
    EXPECT_TRUE(checked);
    EXPECT_EQ(panel->statusLine()->text(),
              "Annulation demandée. Aucun résultat n’est ajouté automatiquement.");
    EXPECT_TRUE(panel->mainButton()->isEnabled());
    EXPECT_TRUE(shows(panel->pollButton()));
}

// Starts each test with an unreviewed draft and its dialog open. A fatal failure during set-up, in
// the helpers too, makes GoogleTest skip the test body.
class ReviewDialogTest : public VoiceWidgetsTest {
protected:
    void SetUp() override {
        VoiceWidgetsTest::SetUp();
        prepareTranslation();
        dialog = panel->openTranslationReview();
        ASSERT_TRUE(dialog);
    }
    // Becomes null when the dialog deletes itself after closing, so it can't dangle.
    QPointer<TranslationReviewDialog> dialog;
};

TEST_F(ReviewDialogTest, SavingLocksTheDialogUntilTheServiceAnswers) {
    EXPECT_EQ(dialog->windowTitle(), "Relire la traduction");
    ASSERT_EQ(dialog->unitFields().size(), 2u);
    EXPECT_EQ(dialog->unitFields()[0].first->toPlainText(), "Bonjour à tous.");
    EXPECT_EQ(dialog->unitFields()[0].second->toPlainText(), "Hello everyone.");
    EXPECT_TRUE(labelsArePlain(*dialog));
    keepSnapshot(*dialog, "translation-review.png");

    dialog->unitFields()[0].first->setPlainText("Bonjour à toutes.");
    dialog->confirm();
    // The event loop hasn't run since confirm(), so the service's answer can't have been handled
    // yet and the saving state can be checked line by line.
    EXPECT_TRUE(dialog->isSaving());
    EXPECT_EQ(dialog->confirmButton()->text(), "Enregistrement…");
    EXPECT_FALSE(dialog->confirmButton()->isEnabled() || dialog->laterButton()->isEnabled());
    EXPECT_FALSE(dialog->unitFields()[1].second->isEnabled());
    keepSnapshot(*dialog, "translation-review-saving.png");
    dialog->reject();  // Escape while saving
    EXPECT_TRUE(dialog->isVisible());
    // -1 stands for "not finished yet", as it differs from both QDialog::Rejected (0) and
    // QDialog::Accepted (1).
    int answer = -1;
    QObject::connect(dialog, &QDialog::finished, [&](int result) { answer = result; });
    ASSERT_TRUE(testing::waitUntil([&] { return answer != -1; }));
    EXPECT_EQ(answer, QDialog::Accepted);
    const Json saved = Json::parse(requestsTo("PUT", "/translation").back().body.toStdString());
    EXPECT_EQ(saved["units"][0]["source"], "Bonjour à toutes.");
    EXPECT_TRUE(controller().isReviewed());
}

TEST_F(ReviewDialogTest, LaterClosesWithoutSaving) {
    int answer = -1;
    // Closing with "Plus tard" involves no request, so finished arrives within the click and no
    // wait is needed.
    QObject::connect(dialog, &QDialog::finished, [&](int result) { answer = result; });
    dialog->laterButton()->click();
    EXPECT_EQ(answer, QDialog::Rejected);
    EXPECT_TRUE(requestsTo("PUT", "/translation").empty());
    EXPECT_FALSE(controller().isReviewed());
}

TEST_F(ReviewDialogTest, ARefusedSaveShowsTheServiceTextAndStaysOpen) {
    // Someone else saves the draft first: the dialog's revision is now stale on the service.
    const TranslationDraft draft = *controller().review().draft();
    // Sends the draft's units back unchanged, straight through the client. The answer isn't given
    // to the review state, which therefore keeps the old revision, and confirm() below sends that
    // one.
    std::vector<TranslationUnit> units;
    for (const auto& unit : draft.translation["units"]) {
        units.push_back({unit["id"], unit["start"], unit["end"], unit["source"], unit["text"]});
    }
    testing::runAsync(
        controller().client().saveTranslation(draft.jobId, controller().review().draftRevision(), units));

    dialog->confirm();
    // Waits for the saving flag, not for finished: a refused save leaves the dialog open and emits
    // no such signal.
    ASSERT_TRUE(testing::waitUntil([&] { return !dialog->isSaving(); }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->errorLine()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->errorLine()->text(), "Cette traduction a changé. Rechargez son état.");
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->confirmButton()->text(), "Valider la relecture");
    keepSnapshot(*dialog, "translation-review-refused.png");
}

}  // namespace
}  // namespace kavro
