// The local transcription tab over a test editor and the engine's scripted recogniser beside this
// program (its "model" is a script of what to recognise), with ffmpeg extracting the audio.
#include "speech/tools/local_transcription_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "document/edit/clip_placement.h"
#include "document/format_error.h"
#include "platform/testing/test_application_environment.h"
#include "platform/testing/test_files.h"
#include "speech/subtitles/srt_text.h"
#include "speech/tools/local_transcription_enabling.h"
#include "speech/transcription/speech_engine_library.h"
#include "speech/voice/tests/testing/voice_controller_fixture.h"

// Drives a LocalTranscriptionPanel through its widgets and checks its texts, enabled states, saves
// and edits. One table test covers the enabling rules without a panel. The others share a fixture
// that makes a 4 s tone with ffmpeg, writes the recogniser's script as the model file and records
// what the save callback receives. Tests that need a clip select it before building the panel.
// Jobs run on workers, so their outcome is read only after the event loop has been spun.
KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

TEST(LocalTranscriptionEnabling, FollowsTheJobTheSelectionAndTheText) {
    const struct {
        LocalTranscriptionView view;
        LocalTranscriptionEnabling expected;
    } cases[] = {
        {{false, false, false, ""}, {true, false, false, false, false}},
        {{false, false, false, "1\n"}, {true, false, false, false, true}},  // saving needs no clip
        {{false, true, false, "1\n"}, {true, false, false, true, true}},    // a text clip: no media file
        {{false, true, true, " \n\t"}, {true, true, false, false, false}},  // white space is no text
        {{false, true, true, "1\n"}, {true, true, false, true, true}},
        {{true, true, true, "1\n"}, {false, false, true, false, false}},  // a job runs: only its cancel
    };
    for (const auto& [view, expected] : cases) {
        // A failed check in the loop reports the same line whichever row it came from, so the
        // trace adds the row's text and whether a job runs.
        SCOPED_TRACE(view.srtText.toStdString() + (view.running ? " running" : ""));
        const auto enabling = localTranscriptionEnabling(view);
        EXPECT_EQ(enabling.inputs, expected.inputs);
        EXPECT_EQ(enabling.transcribe, expected.transcribe);
        EXPECT_EQ(enabling.progress, expected.progress);
        EXPECT_EQ(enabling.addToMontage, expected.addToMontage);
        EXPECT_EQ(enabling.saveSrt, expected.saveSrt);
    }
}

// One cue from 1000 to 2500 ms. The save test compares the saved bytes with this text exactly, so
// its final newline counts too.
constexpr char kSrt[] = "1\n00:00:01,000 --> 00:00:02,500\nBonjour\n";

// The panel works on the fixture's editor and its save callback captures the fixture, so a panel
// must be destroyed first. Tests keep it in a local variable, which ends before the fixture does.
class LocalTranscriptionTab : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder or its tone.
        ASSERT_TRUE(folder.isValid());
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                "sine=frequency=300:duration=4", folder.filePath("interview.wav")});
        ASSERT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0);
        // The extractor creates its private folder only when it is given none. This one is passed
        // to it explicitly, so it has to exist beforehand.
        QDir(folder.path()).mkpath("audio");
    }

    // An audio clip of 4 s placed at 10 s, selected, with its media file.
    void selectAudioClip() {
        // The asset's 4000 ms match the tone generated in SetUp, so the span the panel asks for
        // really holds sound.
        const ProjectAsset asset{"asset-1", "interview.wav", "", 4000, ClipKind::audio};
        editor.document = addAssetToTimeline(buildTimelineDocument({}), asset, std::nullopt, 10'000);
        editor.selectedId = editor.document.clips()[0].id;
        editor.mediaPaths["asset-1"] = folder.filePath("interview.wav");
    }

    // Builds a panel whose recognition follows `script`. Checks in here are EXPECT because
    // GoogleTest's ASSERT macros need a function returning void.
    std::unique_ptr<LocalTranscriptionPanel> panelRecognising(const QByteArray& script) {
        const QByteArray model = "kavro-scripted-recogniser\n" + script;
        EXPECT_TRUE(testing::writeFileBytes(folder.filePath("model.txt"), model));
        // The digest is taken from the very bytes written to model.txt, so each script comes with
        // a digest that matches it.
        const TranscriptionServices services{
            std::make_shared<FfmpegAudioExtractor>(QString(), folder.filePath("audio")),
            [] { return std::make_unique<SpeechEngineLibrary>(); },
            {folder.filePath("model.txt"), folder.filePath("ai"), testing::sha256Hex(model)}};
        auto panel = std::make_unique<LocalTranscriptionPanel>(
            editor, std::make_unique<LocalTranscriptionState>(services),
            [this](const QByteArray& bytes, const QString& name, const QString& extension) {
                // Recorded before the refusal is thrown, so a test can inspect a refused save as
                // well.
                saved.push_back({bytes, name, extension});
                if (!saveRefusal.empty()) throw FormatError(saveRefusal);
                return true;
            });
        panel->show();
        return panel;
    }

    // Waits by running the event loop, which also delivers the watchers' signals that end a job. A
    // plain blocking wait would never see running() drop. Gives false after 60 s.
    static bool finished(LocalTranscriptionPanel& panel) {
        return QTest::qWaitFor([&] { return !panel.transcription().running(); }, 60'000);
    }

    struct Saved {
        QByteArray bytes;
        QString name;
        QString extension;
    };

    QTemporaryDir folder;
    testing::FakeVoiceEditor editor;
    std::vector<Saved> saved;
    std::string saveRefusal;
};

TEST_F(LocalTranscriptionTab, WithoutASelectedClipOnlyTheSaveFollowsTheText) {
    auto panel = panelRecognising("");
    EXPECT_EQ(panel->clipLine()->text(), "Sélectionnez un clip vidéo ou audio dans la timeline.");
    EXPECT_EQ(panel->languageMenu()->currentData().toString(), "auto");
    EXPECT_FALSE(panel->translateBox()->isChecked());
    EXPECT_FALSE(panel->transcribeButton()->isEnabled());
    EXPECT_FALSE(panel->saveButton()->isEnabled());
    // Text alone must enable saving, while adding also needs a clip to place the cues on.
    panel->srtField()->setPlainText(kSrt);
    EXPECT_TRUE(panel->saveButton()->isEnabled());
    EXPECT_FALSE(panel->addButton()->isEnabled());

    // The callback throws this as a FormatError. The panel has to catch it and show its words in
    // the status line.
    saveRefusal = "Ce nom existe déjà. Choisissez un nouveau fichier.";
    panel->saveButton()->click();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].bytes, QByteArray(kSrt));
    EXPECT_EQ(saved[0].name, "Kavro-sous-titres.srt");
    EXPECT_EQ(saved[0].extension, "srt");
    EXPECT_EQ(panel->statusLine()->text(), "Ce nom existe déjà. Choisissez un nouveau fichier.");
}

TEST_F(LocalTranscriptionTab, TranscribesWithTheChosenLanguageIntoTheSrtField) {
    selectAudioClip();
    // The script counts in hundredths of a second: 100 and 250 become the 1000 and 2500 ms
    // expected below.
    auto panel = panelRecognising("window 0\nsegment 100 250 Bonjour\n");
    EXPECT_EQ(panel->clipLine()->text(), "interview.wav");
    panel->languageMenu()->setCurrentIndex(panel->languageMenu()->findData("fr"));
    panel->transcribeButton()->click();
    // These checks need no wait: the job is marked as running within the click, and its end can
    // only arrive through the event loop, which has not run since.
    EXPECT_FALSE(panel->languageMenu()->isEnabled());
    EXPECT_TRUE(panel->srtField()->isReadOnly());
    EXPECT_TRUE(panel->cancelButton()->isVisible());
    ASSERT_TRUE(finished(*panel));
    EXPECT_EQ(panel->srtField()->toPlainText(), formatSrtText({{1000, 2500, "Bonjour"}}));
    EXPECT_FALSE(panel->cancelButton()->isVisible());
    EXPECT_TRUE(panel->addButton()->isEnabled());
}

// The field is filled beforehand to show that a failure removes older text too, so that it cannot
// pass for the result of the failed job.
TEST_F(LocalTranscriptionTab, AFailedTranscriptionEmptiesTheField) {
    selectAudioClip();
    auto panel = panelRecognising("window 0\nfail\n");
    panel->srtField()->setPlainText(kSrt);
    panel->transcribeButton()->click();
    ASSERT_TRUE(finished(*panel));
    // This message belongs to a recognition that returned neither success nor cancellation.
    // Failures that are not FormatErrors get a different text.
    EXPECT_EQ(panel->statusLine()->text(), "Transcription impossible sur cet appareil.");
    EXPECT_TRUE(panel->srtField()->toPlainText().isEmpty());
}

TEST_F(LocalTranscriptionTab, InsertsTheCuesAsOneEditAndSaysSo) {
    selectAudioClip();
    auto panel = panelRecognising("");
    // The spy is attached before the click because the insertion happens within it, without a job.
    QSignalSpy inserted(panel.get(), &LocalTranscriptionPanel::inserted);
    panel->srtField()->setPlainText(kSrt);
    panel->addButton()->click();
    EXPECT_EQ(editor.edits, 1);
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(editor.document.clips().size(), 2u);
    const TimelineClip& subtitle = editor.document.clips()[1];
    EXPECT_EQ(subtitle.text, "Bonjour");
    EXPECT_EQ(subtitle.atMs, 11'000);  // the clip's place plus the cue's start
    // The end counts from the subtitle's own start: 2500 - 1000 = 1500 ms, not a place on the
    // timeline.
    EXPECT_EQ(subtitle.endMs, 1500);
}

// Covers two stages of refusal: text that is not valid SRT, reported in the status line, and valid
// cues that do not fit the clip, reported as the editor's notice.
TEST_F(LocalTranscriptionTab, ARefusedInsertionStaysOpenWithItsReason) {
    selectAudioClip();
    auto panel = panelRecognising("");
    QSignalSpy inserted(panel.get(), &LocalTranscriptionPanel::inserted);

    // The end time lacks its milliseconds, so parsing fails before any edit is tried.
    panel->srtField()->setPlainText("1\n00:00:01,000 --> 00:00:02\nBonjour\n");
    panel->addButton()->click();
    EXPECT_EQ(editor.edits, 0);
    EXPECT_FALSE(panel->statusLine()->text().isEmpty());
    // The idle text would also be non-empty, so the check rules it out to prove that a reason is
    // shown.
    EXPECT_NE(panel->statusLine()->text(),
              "Transcription locale, sans abonnement ni transfert de votre média.");

    panel->srtField()->setPlainText("1\n00:00:03,000 --> 00:00:05,000\nTrop tard\n");  // past the 4 s clip
    panel->addButton()->click();
    EXPECT_EQ(editor.notice, "Sous-titres hors durée ou limite de 500 clips atteinte.");
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(editor.document.clips().size(), 1u);
}

// An editor that does not take edits (an export or a conflict arrived meanwhile) keeps the tab
// open with its text, rather than closing over subtitles that went nowhere.
TEST_F(LocalTranscriptionTab, AnIgnoredEditKeepsTheTabAndItsText) {
    selectAudioClip();
    editor.editingAllowed = false;
    auto panel = panelRecognising("");
    QSignalSpy inserted(panel.get(), &LocalTranscriptionPanel::inserted);
    panel->srtField()->setPlainText(kSrt);
    panel->addButton()->click();
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(panel->srtField()->toPlainText(), kSrt);
}

// The script holds the recogniser until it is cancelled, so this test would hang if destroying the
// panel did not pass the cancel on to the engine.
TEST_F(LocalTranscriptionTab, ClosingMidJobCancelsItAndLeavesNoFile) {
    selectAudioClip();
    auto panel = panelRecognising("window 0\nhold-until-cancel\nsegment 0 100 partiel\n");
    panel->transcribeButton()->click();
    // This status is set in the same handler that starts the recognition. Once the wait sees it,
    // the handler has returned and the cancel goes to the engine rather than to the preparation.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel->transcription().status() == "Transcription locale en cours…"; }, 60'000));
    panel.reset();  // waits for the job, which only ends once cancelled
    // The transcript is written beside the audio, so one empty folder proves that both files are
    // gone.
    EXPECT_TRUE(testing::filesIn(folder.filePath("audio")).isEmpty());
    // prepare() gives false while the engine is occupied, so true here shows that the closed panel
    // released it.
    EXPECT_TRUE(SpeechEngineLibrary().prepare());
}

}  // namespace
}  // namespace kavro
