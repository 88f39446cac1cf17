/*
 * Drives whole voice jobs through the controller: load the service, choose an operation, give
 * consent, start, then wait until idle and compare the French status line with the recorded
 * requests. The server's script decides how many polls a job takes, how it ends and what its
 * result claims, so failures and long runs can be staged. A dub takes two starts, with a saved
 * review between them, and a result reaches the document by a separate call. Several tests rely on
 * the driven clock, or on zero timers to cancel in the middle of a job.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTimer>

#include "speech/voice/tests/testing/voice_controller_fixture.h"

namespace kavro {
namespace {

using testing::runAsync;
using testing::VoiceControllerTest;

class VoiceJobTest : public VoiceControllerTest {
protected:
    // Loads first, since the voices to choose from come with the load, and waits for it before the
    // operation is set.
    void ready(const std::string& operation) {
        load();
        controller().setOperation(operation);
        controller().setConsent(true);
    }
    const TimelineClip& clipById(const std::string& id) const {
        // The id must belong to a clip of the current document, and the reference lasts as long as
        // that document's clips.
        return *std::find_if(editor.document.clips().begin(), editor.document.clips().end(), matchesId(id));
    }
    // Starts and cancels as soon as the upload has sent its first chunk; false if it never did.
    bool startAndCancelDuringUpload() {
        bool cancelled = false;
        const auto connection = QObject::connect(&controller(), &VoiceJobController::changed, [&] {
            // Progress strictly between 0 and 0.2 marks an upload under way; the flag keeps later
            // notifications from cancelling again.
            if (!cancelled && controller().progress() > 0.0 && controller().progress() < 0.2) {
                cancelled = true;
                // The zero timer moves the cancel out of the changed signal, so the controller is
                // not re-entered while it is still notifying.
                QTimer::singleShot(0, [&] { controller().cancelVoiceJob(); });
            }
        });
        start();
        // The handler refers to the local flag, so it must be gone before this function returns.
        QObject::disconnect(connection);
        return cancelled;
    }
    // Runs a dub to its reviewed translation.
    void reviewTranslation() {
        ready("dub");
        // With no reviewed draft yet, this start of a dub goes out as a translation and ends at
        // the draft.
        start();
        ASSERT_EQ(status(), "Traduction préparée. Relisez toutes les unités avant de générer le doublage.");
        TranslationReviewDialogState dialog(controller().review());
        // The changed second unit is what the tests look for in the save request and in the
        // subtitles.
        dialog.units()[1].text = "Thanks for being here.";
        ASSERT_TRUE(runAsync(dialog.save()));
    }
};

TEST_F(VoiceJobTest, LoadingTakesCapabilitiesAndEveryVoiceOnce) {
    load();
    ASSERT_TRUE(controller().capabilities());
    std::vector<std::string> ids;
    for (const auto& voice : controller().synthesisVoices()) ids.push_back(voice.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"syn-1", "syn-2"}));  // "syn-1" is in both lists
    EXPECT_EQ(controller().selectedVoiceId(), "syn-1");
    controller().setOperation("convert");
    EXPECT_EQ(controller().selectedVoiceId(), "conv-1");
    controller().setOperation("dub");
    EXPECT_EQ(controller().selectedVoiceId(), "dub-en-1");
    controller().setTargetLanguage("fr");
    EXPECT_EQ(controller().selectedVoiceId(), "dub-fr-1");
    EXPECT_FALSE(controller().isBusy());
    EXPECT_FALSE(controller().statusText());
}

TEST_F(VoiceJobTest, LoadingFailuresShowTheServiceTextOrTheFallback) {
    // The token is good but the workspace is not the user's, so the service refuses with a text of
    // its own.
    VoiceJobController outsider({editor, tools, clock, {}},
                                {server.address(), [] { return QString(testing::kGoodToken); }, "ws-other"});
    outsider.loadVoiceEngine();
    ASSERT_TRUE(testing::waitUntil([&] { return outsider.isIdle(); }));
    EXPECT_EQ(outsider.statusText(), "Accès à cet espace de travail refusé.");

    VoiceJobController unreachable(
        {editor, tools, clock, {}},
        {QUrl("http://127.0.0.1:1"), [] { return QString(testing::kGoodToken); }, "ws"});
    unreachable.loadVoiceEngine();
    ASSERT_TRUE(testing::waitUntil([&] { return unreachable.isIdle(); }));
    EXPECT_EQ(unreachable.statusText(),
              "Le moteur Tembrin n’est pas joignable. La transcription locale reste disponible.");
    EXPECT_FALSE(unreachable.isBusy());
}

TEST_F(VoiceJobTest, TranscriptionRoadSendsTheClipAudioAndTakesTheText) {
    ready("transcribe");
    // This text is sent with the job and then replaced by the transcription, as the body and the
    // final text show.
    controller().setText("brouillon");
    start();
    EXPECT_EQ(status(), "Transcription Tembrin reçue. Relisez le texte avant génération.");
    EXPECT_EQ(controller().text(), "Bonjour à tous.");
    EXPECT_EQ(controller().progress(), 1.0);
    EXPECT_FALSE(controller().isBusy());

    const auto upload = requestsTo("POST", "/v1/media/imports").front();
    EXPECT_EQ(backend::wavDurationMs(upload.body), 2000);  // the clip's span of its file, nothing more
    const Json body = lastProcessBody();
    EXPECT_EQ(body, (Json{{"operation", "transcribe"},
                          {"voice_id", "syn-1"},
                          {"format", "wav"},
                          {"text", "brouillon"},
                          {"consent", true},
                          {"background", "replace"},
                          {"source_language", "fr"},
                          {"target_language", "en"},
                          {"original_gain", 0.13}}));
    EXPECT_EQ(requestsTo("GET", QString::fromStdString(jobId(controller().job()))).size(), 2u);
    EXPECT_EQ(clock.waits, (std::vector<int>{1000, 1000}));
    // The temporary audio is gone.
    EXPECT_TRUE(QDir(folders.path() + "/tmp").isEmpty());
}

TEST_F(VoiceJobTest, StartIsRefusedForClipsItCannotSend) {
    struct Case {
        qint64 start, end;
        ClipKind kind;
        std::string operation;
        std::string status;
    };
    const std::string choose =
        "Choisissez un clip audio ou vidéo, une opération disponible et une voix compatible.";
    // The limit includes its end: 300'000 ms passes and 300'001 is refused. The accepted clip is
    // far longer than the 3-second file, so the limit is judged by the clip's span.
    const std::vector<Case> cases{
        {0, 300'001, ClipKind::audio, "transcribe",
         "Sélectionnez un clip de cinq minutes maximum pour Tembrin."},
        {0, 2000, ClipKind::image, "transcribe", choose},
        {0, 2000, ClipKind::text, "transcribe", choose},
        {0, 300'000, ClipKind::audio, "transcribe",
         "Transcription Tembrin reçue. Relisez le texte avant génération."},
    };
    load();
    controller().setConsent(true);
    for (const auto& c : cases) {
        placeClip(c.start, c.end, c.kind);
        controller().setOperation(c.operation);
        start();
        EXPECT_EQ(status(), c.status) << c.end;
    }
    // Languages that are the same leave nothing to dub.
    placeClip(0, 2000);
    controller().setOperation("dub");
    // The source language is still fr, so this target makes both the same.
    controller().setTargetLanguage("fr");
    start();
    EXPECT_EQ(status(), choose);
}

TEST_F(VoiceJobTest, NothingStartsWithoutConsentClipOrLocalFile) {
    load();
    // Each start lacks one thing: consent here, then the selected clip, then the path of its
    // media.
    start();
    controller().setConsent(true);
    editor.selectedId.reset();
    start();
    editor.selectedId = clipId;
    editor.mediaPaths.clear();
    start();
    EXPECT_EQ(uploads(), 0u);
    EXPECT_FALSE(controller().statusText());
}

TEST_F(VoiceJobTest, TheSameClipReusesItsImportUnlessTheLastJobFailed) {
    ready("transcribe");
    start();
    // Same clip, same cut: a second job is processed on the first import.
    start();
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(requestsTo("POST", "/process").size(), 2u);

    backend::VoiceScript failing;
    failing.ending = backend::VoiceScript::Ending::error;
    server.voice.setScript(failing);
    // This start still reuses the first import; its failure is what makes the next one upload
    // again, taking the count from 1 to 2.
    start();
    EXPECT_EQ(status(), "Le traitement Tembrin n’a pas abouti.");
    server.voice.setScript({});
    start();
    EXPECT_EQ(uploads(), 2u);
    EXPECT_EQ(status(), "Transcription Tembrin reçue. Relisez le texte avant génération.");

    placeClip(500, 2400);  // a new cut is a new import
    start();
    EXPECT_EQ(uploads(), 3u);
}

TEST_F(VoiceJobTest, TranslateReviewSaveAndDubToAResultTrack) {
    reviewTranslation();
    EXPECT_TRUE(controller().isReviewed());
    const auto save = requestsTo("PUT", "/translation").back();
    EXPECT_EQ(Json::parse(save.body.toStdString())["units"][1]["text"], "Thanks for being here.");
    const Json translateBody = lastProcessBody();
    EXPECT_EQ(translateBody["operation"], "translate");
    // No reviewed translation existed at that point, so the request carries no revision; the dub
    // below does.
    EXPECT_FALSE(translateBody.contains("translation_revision"));

    start();
    EXPECT_EQ(status(), "Audio Tembrin prêt. Vous pouvez l’ajouter au montage.");
    EXPECT_EQ(uploads(), 1u);  // the dub reuses the translated import
    const Json dubBody = lastProcessBody();
    EXPECT_EQ(dubBody["operation"], "dub");
    EXPECT_EQ(dubBody["translation_revision"], controller().review().draftRevision());
    EXPECT_EQ(dubBody["voice_id"], "dub-en-1");
    EXPECT_EQ(dubBody["background"], "underlay");
    ASSERT_TRUE(controller().resultFile());
    EXPECT_TRUE(QFileInfo(*controller().resultFile()).fileName().startsWith("Tembrin-"));

    controller().addVoiceResultTrack();
    waitIdle();
    EXPECT_EQ(status(), "Voix ajoutée sur une piste dédiée. Le fichier source est conservé.");
    // Muting the source clip and adding the voice come as one edit, so neither can be applied
    // without the other.
    EXPECT_EQ(editor.edits, 1);
    EXPECT_EQ(clipById(clipId).volume, 0.0);
    const TimelineClip& voice = editor.document.clips()[1];
    EXPECT_EQ(voice.kind, ClipKind::audio);
    EXPECT_EQ(voice.trackId, editor.document.tracks()[editor.document.tracks().size() - 1].id);
    // The voice begins where the clip begins on the timeline, at 1000, and spans the clip's
    // length: 2500 − 500 = 2000 ms.
    EXPECT_EQ(voice.atMs, 1000);
    EXPECT_EQ(voice.startMs, 0);
    EXPECT_EQ(voice.endMs, 2000);
    EXPECT_EQ(voice.label, "Tembrin · Interview");
    EXPECT_EQ(editor.mediaPathOf(voice.assetId), controller().resultFile());

    QByteArray saved;
    QString suggested;
    // The callback is a coroutine that writes to these locals by reference, so they must outlive
    // the waitIdle below.
    controller().saveTranslatedSubtitles([&](QByteArray bytes, QString name, QString) -> Async<void> {
        saved = bytes;
        suggested = name;
        co_return;
    });
    waitIdle();
    EXPECT_EQ(suggested, "Kavro-traduction.srt");
    EXPECT_TRUE(saved.contains("Thanks for being here."));
}

TEST_F(VoiceJobTest, AnUnreviewedDraftRefusesTheDub) {
    ready("dub");
    start();
    // The first start left an unreviewed draft, so this one is refused before a process request
    // goes out.
    start();
    EXPECT_EQ(status(), "Relisez et validez la traduction avant de générer la voix.");
    EXPECT_EQ(requestsTo("POST", "/process").size(), 1u);
    // Another language drops the draft: the next start translates again.
    controller().setSourceLanguage("en");
    controller().setTargetLanguage("fr");
    // The draft was from fr to en and the languages are now en to fr, so it no longer fits.
    start();
    EXPECT_EQ(lastProcessBody()["operation"], "translate");
}

TEST_F(VoiceJobTest, ATranslationWithoutItsDraftIsReported) {
    backend::VoiceScript script;
    script.omitTranslation = true;
    server.voice.setScript(script);
    ready("dub");
    start();
    EXPECT_EQ(status(), "Brouillon de traduction absent. Vérifiez le traitement existant.");
}

TEST_F(VoiceJobTest, TheDubbingMixMustBeConfirmed) {
    struct Case {
        QJsonObject overrides;
        bool accepted;
    };
    // The gain is compared with the 0.13 that was asked for: 0.1305 is off by 0.0005 and passes,
    // 0.132 is off by 0.002 and is refused. As a string, even the right value is refused.
    const std::vector<Case> cases{
        {{{"original_gain", 0.1305}}, true},   {{{"original_gain", 0.132}}, false},
        {{{"original_gain", "0.13"}}, false},  {{{"truncated", true}}, false},
        {{{"background", "replace"}}, false},  {{{"full_decode", false}}, false},
        {{{"synthetic_voice", false}}, false},
    };
    // One reviewed draft serves all cases, since a refused mix does not undo the review.
    reviewTranslation();
    for (const auto& c : cases) {
        backend::VoiceScript script;
        script.resultOverrides = c.overrides;
        server.voice.setScript(script);
        start();
        EXPECT_EQ(
            status(),
            c.accepted
                ? "Audio Tembrin prêt. Vous pouvez l’ajouter au montage."
                : "Le moteur n’a pas confirmé le mixage avec la bande originale. Le montage est conservé.")
            << QJsonDocument(c.overrides).toJson().toStdString();
        // The first case leaves a result file, so the refused ones also prove that a new start
        // clears the old one.
        EXPECT_EQ(controller().resultFile().has_value(), c.accepted);
    }
}

TEST_F(VoiceJobTest, VoiceChangeRoadAndTheResultLengthCheck) {
    struct Case {
        qint64 extraMs;
        std::string status;
    };
    // The clip lasts 2000 ms, so a result of 2151 is refused and 2150 accepted. The refused case
    // comes first, because the accepted one changes the document.
    const std::vector<Case> cases{
        {151, "La durée audio ne correspond pas au clip. Le montage original est conservé."},
        {150, "Voix ajoutée sur une piste dédiée. Le fichier source est conservé."},
    };
    ready("convert");
    for (const auto& c : cases) {
        backend::VoiceScript script;
        script.resultExtraMs = c.extraMs;
        server.voice.setScript(script);
        start();
        ASSERT_EQ(status(), "Audio Tembrin prêt. Vous pouvez l’ajouter au montage.");
        EXPECT_EQ(lastProcessBody()["voice_id"], "conv-1");
        EXPECT_EQ(lastProcessBody()["background"], "replace");
        controller().addVoiceResultTrack();
        waitIdle();
        EXPECT_EQ(status(), c.status) << c.extraMs;
    }
    EXPECT_EQ(editor.edits, 1);
}

TEST_F(VoiceJobTest, TheResultIsAddedOnlyToTheUnchangedSourceClip) {
    ready("synthesize");
    start();
    ASSERT_TRUE(controller().resultFile());
    // Kept to restore the document after each change, so the refusals are tested one at a time.
    const TimelineDocument original = editor.document;
    const auto add = [&] {
        controller().addVoiceResultTrack();
        waitIdle();
        return status();
    };

    editor.editingAllowed = false;
    EXPECT_EQ(add(), "Le montage n’est pas modifiable actuellement.");
    editor.editingAllowed = true;

    std::vector<TimelineTrack> locked(original.tracks().begin(), original.tracks().end());
    // Locks just the source clip's track; adding the voice would have to mute a clip on it.
    for (auto& track : locked) track.locked = track.id == "a1";
    editor.document = copyTimelineWith(original, {.tracks = locked});
    EXPECT_EQ(add(), "Déverrouillez la piste source avant d’ajouter la voix et d’atténuer son audio.");

    // The cut is the same and just the place on the timeline moves, from 1000 to 4000, yet that
    // counts as a changed clip.
    editor.document = copyTimelineWith(
        original,
        {.clips = original.clips().transformed([](const TimelineClip& clip) -> std::optional<TimelineClip> {
            return copyClipWith(clip, {.atMs = 4000});
        })});
    EXPECT_EQ(add(), "Le clip ou sa source a changé. Recommencez depuis sa nouvelle découpe.");

    editor.document = original;
    EXPECT_EQ(add(), "Voix ajoutée sur une piste dédiée. Le fichier source est conservé.");
    EXPECT_EQ(editor.edits, 1);
}

TEST_F(VoiceJobTest, CancelDuringTheUploadAbortsItAndCancelsWhatWasCreated) {
    ready("transcribe");
    ASSERT_TRUE(startAndCancelDuringUpload());
    EXPECT_EQ(status(), "Annulation demandée. Aucun résultat n’est ajouté automatiquement.");
    EXPECT_FALSE(controller().isBusy());
    EXPECT_TRUE(requestsTo("POST", "/process").empty());
    // Either the upload never completed, or the import it made was cancelled on the service.
    for (const QString& id : server.voice.importIds())
        EXPECT_EQ(server.voice.importState(id)["status"], "cancelled");
    EXPECT_TRUE(QDir(folders.path() + "/tmp").isEmpty());
}

TEST_F(VoiceJobTest, CancelAfterAnAbortedUploadPostsNothingForTheOlderImport) {
    ready("transcribe");
    start();  // a finished transcription
    const std::string finished = jobId(controller().job());
    // The new cut forces a new upload, so the cancel comes while the finished job is the last one
    // known; posting a cancel for it would hit the wrong import.
    placeClip(600, 2600);
    ASSERT_TRUE(startAndCancelDuringUpload());
    EXPECT_TRUE(requestsTo("POST", QString::fromStdString(finished) + "/cancel").empty());
}

TEST_F(VoiceJobTest, CancelDuringProcessingStopsTheJobOnTheService) {
    backend::VoiceScript slow;
    slow.pollsUntilDone = 50;
    server.voice.setScript(slow);
    ready("convert");
    // Unlike the upload helper, this handler keeps no flag and may queue several cancels; the
    // service must still get one.
    QObject::connect(&controller(), &VoiceJobController::changed, [&] {
        if (jobStatus(controller().job()) == "running" && controller().isBusy()) {
            QTimer::singleShot(0, [&] { controller().cancelVoiceJob(); });
        }
    });
    start();
    const QString id = QString::fromStdString(jobId(controller().job()));
    EXPECT_EQ(requestsTo("POST", id + "/cancel").size(), 1u);
    EXPECT_EQ(server.voice.importState(id)["status"], "cancelled");
    EXPECT_EQ(jobStatus(controller().job()), "cancelled");
    EXPECT_EQ(status(), "Annulation demandée. Aucun résultat n’est ajouté automatiquement.");
    EXPECT_FALSE(controller().resultFile());
    // Fewer polls than the 50 the script needs, so polling stopped on the cancel.
    EXPECT_LT(requestsTo("GET", id).size(), 50u);
}

TEST_F(VoiceJobTest, DisposalCancelsARunningJobThenClosesTheClient) {
    backend::VoiceScript slow;
    slow.pollsUntilDone = 50;
    server.voice.setScript(slow);
    ready("transcribe");
    controller().startVoiceJob();
    ASSERT_TRUE(testing::waitUntil([&] { return jobStatus(controller().job()) == "running"; }));
    const QString id = QString::fromStdString(jobId(controller().job()));
    const int before = notifications;
    // Disposing a running job must not notify, since listeners may be going away as well; hence
    // the equal count.
    controller().dispose();
    EXPECT_EQ(notifications, before);
    // Taken while the controller exists, because the last cancel is sent through a client that
    // outlives it.
    const auto client = controller().clientLifetime();
    // Both dispose() and the destruction run, yet one cancel is expected.
    controller_.reset();
    ASSERT_TRUE(testing::waitUntil([&] { return client.expired(); }));
    EXPECT_EQ(requestsTo("POST", id + "/cancel").size(), 1u);
    EXPECT_EQ(requestsTo("POST", id + "/cancel").front().body, "{}");
    EXPECT_EQ(server.voice.importState(id)["status"], "cancelled");
}

TEST_F(VoiceJobTest, AJobOutlivingThirtyMinutesIsLeftForALaterCheck) {
    backend::VoiceScript endless;
    endless.pollsUntilDone = 1'000'000;
    server.voice.setScript(endless);
    clock.step = 60'000;  // each one-second wait lets a minute pass
    ready("transcribe");
    start();
    EXPECT_EQ(status(), "Le traitement continue côté Tembrin. Vérifiez le résultat avant de relancer.");
    EXPECT_EQ(clock.waits.size(), 31u);  // 30 minutes reached after 30 waits, passed after the 31st
    EXPECT_TRUE(std::all_of(clock.waits.begin(), clock.waits.end(), [](int ms) { return ms == 1000; }));
    EXPECT_TRUE(isJobActive(controller().job()));
    EXPECT_FALSE(controller().isBusy());

    // The job is still active on the service, so a second start is refused; a poll reports its
    // state without a new import.
    start();
    EXPECT_EQ(status(), "Vérifiez le traitement existant avant d’en démarrer un autre.");
    controller().pollVoiceJob();
    waitIdle();
    EXPECT_EQ(status(), "Traitement encore en cours. Aucun nouvel import n’est envoyé.");
}

TEST_F(VoiceJobTest, PollingFindsAFinishedJobAndItsResult) {
    backend::VoiceScript slow;
    slow.pollsUntilDone = 32;  // one more poll than the 31 of the start
    server.voice.setScript(slow);
    clock.step = 60'000;
    ready("synthesize");
    start();
    ASSERT_TRUE(isJobActive(controller().job()));
    controller().pollVoiceJob();
    waitIdle();
    EXPECT_EQ(status(), "État Tembrin actualisé.");
    EXPECT_EQ(jobStatus(controller().job()), "succeeded");
    EXPECT_TRUE(controller().resultFile());
}

// Every Qt message of the test program while it lives, whatever its category or level.
class CapturedMessages {
public:
    CapturedMessages() {
        // Set before the handler is installed, since a message may arrive at once and the handler
        // writes through this pointer.
        captured_ = &messages;
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { captured_->append(text); });
    }
    ~CapturedMessages() {
        // The reverse order of the constructor: the handler goes first, so that messages sent
        // after it no longer need the pointer.
        qInstallMessageHandler(previous_);
        captured_ = nullptr;
    }
    bool mention(const QString& text) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const QString& line) { return line.contains(text); });
    }

    QStringList messages;

private:
    // Static because a Qt message handler is a plain function pointer and its lambda can capture
    // nothing; one instance at a time may live.
    static inline QStringList* captured_ = nullptr;
    QtMessageHandler previous_;
};

TEST_F(VoiceJobTest, NeitherTheTokenNorTheHeadersAreLoggedOrShown) {
    // Turned on so that what the code logs at debug level is captured too; the rules are global
    // and are reset below.
    QLoggingCategory::setFilterRules("*.debug=true");
    CapturedMessages log;
    reviewTranslation();
    start();
    controller().addVoiceResultTrack();
    waitIdle();
    VoiceJobController expired(
        {editor, tools, clock, {}},
        {server.address(), [] { return QString("stale-token"); }, testing::kWorkspace});
    expired.loadVoiceEngine();
    ASSERT_TRUE(testing::waitUntil([&] { return expired.isIdle(); }));
    // Debug output was on for everyone but the server's request dumps.
    EXPECT_TRUE(QLoggingCategory("kavro.voice.test").isDebugEnabled());
    EXPECT_FALSE(QLoggingCategory("qt.httpserver").isDebugEnabled());
    QLoggingCategory::setFilterRules({});

    EXPECT_EQ(expired.statusText(), "Session Molvane expirée. Reconnectez-vous.");
    // The scheme word and the header name are searched as well, so a dump of the request headers
    // is noticed even without the token.
    for (const QString& secret : {QString(testing::kGoodToken), QString("stale-token"), QString("Bearer"),
                                  QString("X-Workspace-Id")}) {
        EXPECT_FALSE(log.mention(secret)) << secret.toStdString();
        EXPECT_EQ(status().find(secret.toStdString()), std::string::npos);
    }
}

}  // namespace
}  // namespace kavro
