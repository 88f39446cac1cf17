// The speech tools as a user reaches them: the application's own screens against a real
// kavro-backend, signed in, a project opened in the editor the application makes, a recorded clip
// imported and selected, then the monitor toolbar's "IA locale gratuite" button. The local tab transcribes
// with the shipped engine beside this program; the voice tab talks to the backend's voice service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "platform/testing/scoped_environment.h"
#include "platform/testing/test_application_environment.h"
#include "shell/app/tests/assembled_editor_rig.h"
#include "shell/screens/editor_screen.h"
#include "speech/subtitles/srt_text.h"
#include "speech/tools/local_transcription_panel.h"
#include "speech/tools/speech_tools_dialog.h"
#include "speech/voice/tests/testing/run_async.h"
#include "speech/voice/voice_job_controller.h"
#include "speech/voice/voice_objects.h"
#include "speech/voice/voice_studio_panel.h"
#include "workspace/editor/editor_controller.h"
#include "workspace/monitor/monitor_toolbar.h"
#include "workspace/session/project_session.h"

KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

using testing::waitUntil;

// A dialog closed with WA_DeleteOnClose is deleted from the event loop; the test's own waits do
// not return to one, so they deliver the deferred deletions themselves.
bool closedAndDeleted(const QPointer<QDialog>& dialog) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

constexpr char kSpeechToolsButton[] = "IA locale gratuite : transcription et sous-titres";
constexpr int kLongWaitMs = 60'000;  // real recognition and the voice service's steps, under load

QString screenshotPath(const QString& name) {
    QDir().mkpath(KAVRO_SCREENSHOT_DIR);
    return QString(KAVRO_SCREENSHOT_DIR) + "/" + name + ".png";
}

void screenshot(QWidget& widget, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().toImage().save(screenshotPath(name)));
}

// goforward.raw of pocketsphinx-testdata ("go forward ten meters") as a WAV file to import.
QString recordedClip(const QString& folder) {
    const QString path = folder + "/goforward.wav";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-y", "-f", "s16le", "-ar", "16000", "-ac", "1", "-i",
                            QStringLiteral(KAVRO_POCKETSPHINX_TEST_DATA) + "/goforward.raw", path});
    if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitCode() != 0) throw std::runtime_error("ffmpeg");
    return path;
}

// Answers the next save dialog with a path, as the user would type it and press Save: the name
// goes in on one tick and Save is pressed on the following ones until the dialog has gone.
void answerNextSaveDialog(const QString& path) {
    auto* poll = new QTimer;
    auto seen = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, path, seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (*seen > 0) poll->deleteLater();
            return;
        }
        dialog->selectFile(path);
        if ((*seen)++ > 0) QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start(20);
}

// True while a child of this program named `name` runs (the media cache's ffmpeg, say).
bool childRunning(const QString& name) {
    const QString parent = QString::number(QCoreApplication::applicationPid());
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString line = QString::fromUtf8(stat.readAll());
        const QStringList afterName = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (afterName.size() > 1 && afterName[1] == parent && line.contains("(" + name + ")")) return true;
    }
    return false;
}

const TimelineTrack& lastTrack(const TimelineDocument& document) {
    return document.tracks()[document.tracks().size() - 1];
}

class SpeechToolsInTheEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        home.set("HOME", data.filePath("home"));  // the voice results' documents folder
        rig = std::make_unique<test::AssembledEditor>(QSize(1400, 900));
        editor = &rig->openNewProject("Sous-titres de démonstration");
        editor->importMedia({recordedClip(data.path())}, std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return editor->session().document().clips().size() == 1; }, 60'000));
        clipId = editor->session().document().clips()[0].id;
        editor->controller().selectClip(clipId);
    }

    void TearDown() override {
        // The media cache's waveform runs end with the editor's work, not with its teardown.
        EXPECT_TRUE(waitUntil([] { return !childRunning("ffmpeg"); }, 60'000));
        QCoreApplication::processEvents();
        rig.reset();
    }

    // The toolbar button, pressed as the user presses it; the dialog it opens.
    SpeechToolsDialog* openSpeechTools() {
        auto* toolbar = editor->findChild<MonitorToolbar*>();
        QToolButton* button = toolbar ? toolbar->buttonFor(kSpeechToolsButton) : nullptr;
        if (!button || !button->isEnabled()) return nullptr;
        button->click();
        SpeechToolsDialog* dialog = editor->panels()->speechTools();
        if (dialog) waitUntil([&] { return dialog->isVisible(); });
        return dialog;
    }

    std::size_t undoDepth() const { return editor->session().undoStack().size(); }

    // The job's status as the voice service reports it to the signed-in user now.
    std::string statusOnTheService(const std::string& id) const {
        const auto& session = rig->client().auth().currentSession();
        if (!session) return "(signed out)";
        VoiceServiceClient check({rig->backendAddress(), [token = session->accessToken] { return token; },
                                  testing::kDemoWorkspace});
        return jobStatus(testing::runAsync(check.getMediaImport(id)));
    }

    QTemporaryDir data;
    testing::ScopedEnvironment home;
    std::unique_ptr<test::AssembledEditor> rig;
    EditorScreen* editor = nullptr;
    std::string clipId;
};

TEST_F(SpeechToolsInTheEditor, TranscribesTheSelectedClipThenInsertsAndSavesTheSubtitles) {
    // The preview plays; opening the tools pauses it first.
    editor->panels()->playback().togglePreviewPlayback();
    ASSERT_TRUE(editor->controller().preview().isPlaying());
    SpeechToolsDialog* dialog = openSpeechTools();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(editor->controller().preview().isPlaying());
    LocalTranscriptionPanel& panel = dialog->localPanel();
    EXPECT_EQ(panel.clipLine()->text(), "goforward.wav");
    EXPECT_EQ(panel.statusLine()->text(),
              "Transcription locale, sans abonnement ni transfert de votre média.");
    EXPECT_FALSE(panel.saveButton()->isEnabled());
    screenshot(*dialog, "speech-tools-local-idle");
    screenshot(rig->window(), "speech-tools-over-the-editor");  // the editor behind, blurred

    panel.transcribeButton()->click();
    EXPECT_TRUE(panel.transcription().running());
    EXPECT_TRUE(panel.cancelButton()->isVisible());
    EXPECT_FALSE(panel.transcribeButton()->isEnabled());
    screenshot(*dialog, "speech-tools-local-running");
    ASSERT_TRUE(waitUntil([&] { return !panel.transcription().running(); }, kLongWaitMs));
    EXPECT_EQ(panel.statusLine()->text(), "Transcription terminée. Relisez et corrigez les sous-titres.");
    const auto cues = parseSrtCues(panel.srtField()->toPlainText());
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].text, "go forward ten meters");
    screenshot(*dialog, "speech-tools-local-result");

    // The user corrects the text, saves the file, then inserts the subtitles.
    const QString corrected =
        panel.srtField()->toPlainText().replace("go forward ten meters", "Go forward ten meters.");
    panel.srtField()->setPlainText(corrected);
    const QString srtPath =
        data.filePath("Kavro-sous-titres.srt");  // the suggested name, in a folder of ours
    answerNextSaveDialog(srtPath);
    panel.saveButton()->click();
    QFile saved(srtPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << panel.statusLine()->text().toStdString() << " "
                                                 << QDir(data.path()).entryList().join(",").toStdString();
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), corrected);

    const TimelineDocument before = editor->session().document();
    const std::size_t depth = undoDepth();
    QPointer<QDialog> open(dialog);
    panel.addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return closedAndDeleted(open); }))  // inserted: the dialog closes
        << editor->controller().statusMessage().value_or("(no notice)").toStdString();
    const TimelineDocument& after = editor->session().document();
    EXPECT_EQ(undoDepth(), depth + 1);
    ASSERT_EQ(after.tracks().size(), before.tracks().size() + 1);
    EXPECT_EQ(lastTrack(after).label, "Sous-titres");
    std::vector<TimelineClip> subtitles;
    for (const auto& clip : after.clips())
        if (clip.trackId == lastTrack(after).id) subtitles.push_back(clip);
    ASSERT_EQ(subtitles.size(), 1u);
    EXPECT_EQ(subtitles[0].kind, ClipKind::text);
    EXPECT_EQ(subtitles[0].text, "Go forward ten meters.");
    EXPECT_EQ(subtitles[0].atMs, before.clips()[0].atMs + cues[0].startMs);
    EXPECT_EQ(subtitles[0].endMs, cues[0].endMs - cues[0].startMs);

    editor->session().undoEdit();
    EXPECT_EQ(editor->session().document().clips().size(), before.clips().size());
    EXPECT_EQ(editor->session().document().tracks().size(), before.tracks().size());
}

// Picks an entry of a menu by its value, as a user's choice does.
void choose(QComboBox* menu, const QString& value) {
    const int index = menu->findData(value);
    ASSERT_GE(index, 0) << value.toStdString();
    menu->setCurrentIndex(index);
    emit menu->activated(index);
}

TEST_F(SpeechToolsInTheEditor, ChangesTheVoiceOnTheServiceAndCancelsAJobWhenClosed) {
    SpeechToolsDialog* dialog = openSpeechTools();
    ASSERT_NE(dialog, nullptr);
    dialog->voiceTab()->click();
    VoiceStudioPanel& panel = dialog->voicePanel();
    VoiceJobController& job = dialog->voiceJob();
    screenshot(*dialog, "speech-tools-voice-idle");

    panel.loadButton()->click();
    ASSERT_TRUE(waitUntil([&] { return job.capabilities().has_value() && !job.isBusy(); }, kLongWaitMs));
    choose(panel.operationMenu(), "convert");
    panel.consentBox()->click();
    ASSERT_TRUE(panel.mainButton()->isEnabled());
    panel.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return job.job().has_value(); }, kLongWaitMs));
    screenshot(*dialog, "speech-tools-voice-running");
    ASSERT_TRUE(waitUntil([&] { return job.resultFile().has_value() && !job.isBusy(); }, kLongWaitMs))
        << job.statusText().value_or("(no status)") << " " << jobStatus(job.job());
    screenshot(*dialog, "speech-tools-voice-result");

    const TimelineDocument before = editor->session().document();
    const std::size_t depth = undoDepth();
    panel.addResultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return undoDepth() == depth + 1 && !job.isBusy(); }, kLongWaitMs));
    const TimelineDocument& after = editor->session().document();
    ASSERT_EQ(after.tracks().size(), before.tracks().size() + 1);
    EXPECT_EQ(lastTrack(after).kind, TrackKind::audio);
    EXPECT_EQ(after.clips().size(), before.clips().size() + 1);
    const TimelineClip& voice = after.clips()[after.clips().size() - 1];
    EXPECT_EQ(voice.trackId, lastTrack(after).id);
    EXPECT_EQ(voice.atMs, before.clips()[0].atMs);            // it plays from the source clip's place
    EXPECT_EQ(findById(after.clips(), clipId)->volume, 0.0);  // and the source is muted
    screenshot(rig->window(), "speech-tools-voice-added");    // the new audio track behind the dialog
    editor->session().undoEdit();                             // one step takes it all back
    EXPECT_EQ(editor->session().document(), before);

    // A second job, closed mid-way: the service hears the cancel.
    const std::optional<Json> previousJob = job.job();
    panel.mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return job.job() != previousJob && isJobActive(job.job()); }, kLongWaitMs));
    const std::string id = jobId(job.job());
    const auto client = job.clientLifetime();
    QPointer<QDialog> open(dialog);
    dialog->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return closedAndDeleted(open); }));
    ASSERT_TRUE(waitUntil([&] { return client.expired(); }, kLongWaitMs));  // after its last cancel

    EXPECT_EQ(statusOnTheService(id), "cancelled");
}

TEST_F(SpeechToolsInTheEditor, ClosingTheEditorMidJobCancelsItOnTheService) {
    SpeechToolsDialog* dialog = openSpeechTools();
    ASSERT_NE(dialog, nullptr);
    VoiceStudioPanel& panel = dialog->voicePanel();
    VoiceJobController& job = dialog->voiceJob();
    panel.loadButton()->click();
    ASSERT_TRUE(waitUntil([&] { return job.capabilities().has_value() && !job.isBusy(); }, kLongWaitMs));
    panel.consentBox()->click();
    panel.mainButton()->click();  // "Transcrire avec Tembrin"
    ASSERT_TRUE(waitUntil([&] { return isJobActive(job.job()); }, kLongWaitMs));
    const std::string id = jobId(job.job());
    const auto client = job.clientLifetime();

    QPointer<QWidget> screen(editor);
    rig->navigator().pop();  // the route goes at once, as a sign-out takes it
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen.isNull();
    }));
    ASSERT_TRUE(waitUntil([&] { return client.expired(); }, kLongWaitMs));
    EXPECT_EQ(statusOnTheService(id), "cancelled");
}

}  // namespace
}  // namespace kavro
